#pragma once
// The translator: the dictionary (i18n/text/Dictionary.h) and the relabelling of forms over it.
#include <string>

#include "i18n/text/Dictionary.h"

namespace ui {
class TComponent;
class TForm;
}  // namespace ui

// The texts a component shows, by its class.
void TranslateComponent(ui::TComponent& component);
// The form's caption and hint, then every component the form owns.
void TranslateForm(ui::TForm& form);
