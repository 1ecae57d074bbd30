#pragma once
// The help topics of the library's windows and their anchors in the help page Torvs.html.
#include <map>
#include <string>

inline constexpr int HelpTopicMainWindow = 701, HelpTopicProjectForm = 711, HelpTopicVariantTable = 712;

// Every topic a window of the library asks for, with its anchor.
const std::map<int, std::string>& HelpTopicAnchors();
