/*
 * Builds the message from two sentences, each put through Translate on its own, with the line
 * break added outside the translated text.
 */
#include "dialogs/ProfileMessage.h"

#include "engine/ErrorMessage.h"
#include "i18n/text/Dictionary.h"

std::string ProfileNotInTablesMessage() {
  return Translate("В исходных данных задан полукруглый профиль зуба ремня, а в стандартных таблицах нет ремней с "
                   "полукруглым профилем зуба.") +
         LineBreak + Translate("Выберите трапецеидальный профиль в поле \"3. Профиль зуба ремня\", затем выполните расчет.");
}
