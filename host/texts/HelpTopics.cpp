/*
 * Pairs the help topic numbers with their page anchors in one map, built on first use.
 */
#include "host/texts/HelpTopics.h"

const std::map<int, std::string>& HelpTopicAnchors() {
  static const std::map<int, std::string> anchors{
      {HelpTopicMainWindow, "main-window"},
      {HelpTopicProjectForm, "project-form"},
      {HelpTopicVariantTable, "variant-table"},
  };
  return anchors;
}
