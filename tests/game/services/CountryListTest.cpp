// The deny list of game ids that both promotion lists read: exact ids between the bars, and
// "empty" or blank for none.

#include <gtest/gtest.h>

#include "game/services/CountryList.h"

namespace {

struct DenyCase {
    const char* denied;
    const char* own;
    bool denies;
};

class DeniedGames : public ::testing::TestWithParam<DenyCase> {};

TEST_P(DeniedGames, NameTheOwnIdExactly) {
    EXPECT_EQ(game::CountryList::deniesGame(GetParam().denied, GetParam().own), GetParam().denies)
        << "'" << GetParam().denied << "' for '" << GetParam().own << "'";
}

INSTANTIATE_TEST_SUITE_P(Cases, DeniedGames,
                         ::testing::Values(DenyCase{"empty", "me", false}, DenyCase{"", "me", false},
                                           DenyCase{"   ", "me", false}, DenyCase{"me", "me", true},
                                           DenyCase{"a|me|b", "me", true}, DenyCase{"mee|m", "me", false},
                                           DenyCase{"me |b", "me", false}, DenyCase{"ME", "me", false},
                                           DenyCase{"empty", "empty", false}, DenyCase{"all", "all", true}));

}  // namespace
