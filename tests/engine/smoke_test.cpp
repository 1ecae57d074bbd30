/*
 * Checks decimal rounding and one-byte Cyrillic literals.
 */
#include <gtest/gtest.h>
#include "engine/CalcState.h"
// In UTF-8 these six letters would take 12 bytes.
TEST(Smoke, Round) { EXPECT_DOUBLE_EQ(RoundDecimal(3, 2.7185), 2.719); EXPECT_EQ(std::string("Ошибка").size(), 6u); }
