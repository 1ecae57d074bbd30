/*
 * Returns one fixed Russian text: what is wrong with the inputs, then, after LineBreak, the
 * remedy.
 */
#include "dialogs/ProfileMessage.h"

#include "engine/ErrorMessage.h"

std::string ProfileNotInTablesMessage() {
  return "В исходных данных задан полукруглый профиль зуба ремня, а в стандартных таблицах нет ремней с "
         "полукруглым профилем зуба." + LineBreak +
         "Выберите трапецеидальный профиль в поле \"3. Профиль зуба ремня\", затем выполните расчет.";
}
