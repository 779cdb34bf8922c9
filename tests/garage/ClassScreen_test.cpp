// The class screen's button rules: which of a class panel's buttons show for
// the car on show.
#include <gtest/gtest.h>

#include "garage/Navigation.h"

namespace {

using game::Navigation;
using Set = Navigation::ButtonSet;

Set Make(bool buy, bool take, bool current, bool start, bool owned) {
    Set s;
    s.Buy = buy;
    s.Take = take;
    s.Current = current;
    s.Start = start;
    s.Upgr = s.Paint = owned;
    s.UpgrNon = s.PaintNon = !owned;
    return s;
}

} // namespace

TEST(ClassScreenButtons, FollowWhereThePanelWasOpenedFromAndTheCar) {
    struct Case {
        bool inCar, inMapClass, owned, chosen;
        Set expected;
    } cases[] = {
        {true, false, false, false, Make(true, false, false, false, false)},
        {true, false, false, true, Make(true, false, false, false, false)}, // a chosen car not owned is still bought
        {true, false, true, false, Make(false, true, false, false, true)},
        {true, false, true, true, Make(false, false, true, false, true)},
        {false, true, false, false, Make(true, false, false, false, false)},
        {false, true, true, true, Make(false, false, false, true, true)},
        {true, true, true, false, Make(false, false, false, true, true)}, // from the map, the car races
    };
    for (const Case& c : cases) {
        Set got;
        ASSERT_TRUE(Navigation::Buttons(c.inCar, c.inMapClass, c.owned, c.chosen, got));
        EXPECT_EQ(got, c.expected) << c.inCar << c.inMapClass << c.owned << c.chosen;
    }
    Set untouched = Make(true, true, true, true, true);
    EXPECT_FALSE(Navigation::Buttons(false, false, true, true, untouched));
    EXPECT_EQ(untouched, Make(true, true, true, true, true)) << "outside a class panel nothing changes";
}
