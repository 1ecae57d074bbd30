#pragma once
// The process-wide dictionary that relabels the built-in Russian texts.
// Without a dictionary every text stays as built in, apart from "||" becoming a line break.
#include <string>

namespace ui {
class TComponent;
class TForm;
}  // namespace ui

// Reads the dictionary file; a missing or unreadable file leaves the translator unloaded.
void LoadDictionary(const std::string& fileName);
void FreeDictionary();
bool DictionaryLoaded();

// The translation of one text; CR LF is looked up as "||" and "||" comes back as CR LF.
std::string Translate(const std::string& text);

// The texts a component shows, by its class.
void TranslateComponent(ui::TComponent& component);
// The form's caption and hint, then every component the form owns.
void TranslateForm(ui::TForm& form);
