#pragma once
// The calculation object's input errors as a headless run showed them: the message boxes with the
// caption "Ошибка", the error icon and OK, in turn. A box of any other kind is not one of them.
#include <string>
#include <vector>

#include "ui/MessageBox.h"
#include "ui/headless/Headless.h"

inline std::vector<ui::THeadless::TMessage> ErrorBoxes(const ui::THeadless& headless) {
  std::vector<ui::THeadless::TMessage> boxes;
  for (const auto& m : headless.Messages)
    if (m.Caption == "Ошибка" && m.Flags == (ui::mbOk | ui::mbIconError)) boxes.push_back(m);
  return boxes;
}

inline std::vector<std::string> ErrorTexts(const ui::THeadless& headless) {
  std::vector<std::string> texts;
  for (const auto& m : ErrorBoxes(headless)) texts.push_back(m.Text);
  return texts;
}
