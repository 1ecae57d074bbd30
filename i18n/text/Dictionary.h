#pragma once
// The process-wide dictionary that relabels the built-in Russian texts, for every layer that shows
// the engineer a text (messages of the calculation and of the files as well as the forms).
// Without a dictionary every text stays as built in, apart from "||" becoming a line break.
#include <initializer_list>
#include <string>

// Reads the dictionary file; a missing or unreadable file leaves the translator unloaded.
void LoadDictionary(const std::string& fileName);
// The same from the bytes of such a file (a dictionary built into a program).
void LoadDictionaryBytes(std::string bytes);
void FreeDictionary();
bool DictionaryLoaded();

// The translation of one text; CR LF is looked up as "||" and "||" comes back as CR LF.
std::string Translate(const std::string& text);
// A text with figures or names in it: the pattern, with %1 … %9 where the values go, is looked up
// as it stands, and the values are put into its translation, so that a translation may place them
// in another order. A % not followed by the number of a value stays.
std::string Translate(const std::string& pattern, std::initializer_list<std::string> values);
