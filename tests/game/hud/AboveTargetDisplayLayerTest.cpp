#include "game/hud/AboveTargetDisplayLayer.h"

#include <gtest/gtest.h>

using namespace Engine;
using Layer = Vorn::AboveTargetDisplayLayer;

namespace {
const Rect kScreen{{0, 0}, {720, 1280}};
// Half sizes, so a tag is 120 wide and 46 high. With the gap of 6, its centre can go no further
// right than 720 - 60 - 6 = 654.
const Vec2 kTagHalf{60, 23};
constexpr float kGap = 6;

Layer::Tag TagAt(Vec2 centre, float depth, bool shown = true) {
    Layer::Tag tag;
    tag.centre = centre;
    tag.half = kTagHalf;
    tag.depth = depth;
    tag.shown = shown;
    return tag;
}

// Two tags are clear of each other once they are a full width or a full height apart. Touching
// edges count as apart.
bool Apart(const Layer::Placement& a, const Layer::Placement& b) {
    return std::abs(a.centre.x - b.centre.x) >= 2 * kTagHalf.x || std::abs(a.centre.y - b.centre.y) >= 2 * kTagHalf.y;
}
}  // namespace

TEST(AboveTargetDisplayLayer, KeepsEveryTagWholeInsideTheScreen) {
    struct Case {
        Vec2 centre, expected;
    } cases[] = {
        {{700, 600}, {720 - 60 - kGap, 600}},  // "Tallow" at the right edge, no letter cut off
        {{-30, 600}, {60 + kGap, 600}},
        {{360, 1275}, {360, 1280 - 23 - kGap}},
        {{360, 640}, {360, 640}},  // inside: left where its racer is
    };
    for (const Case& c : cases) {
        auto placed = Layer::Arrange({TagAt(c.centre, 10)}, kScreen, {}, kGap);
        EXPECT_EQ(placed[0].centre, c.expected) << c.centre.x << ", " << c.centre.y;
        EXPECT_TRUE(placed[0].visible);
    }
}

TEST(AboveTargetDisplayLayer, BunchedTagsMoveApartAndTheNearestStays) {
    // Given farthest first: the order of the list must not matter, the depth does.
    const std::vector<Layer::Tag> tags{TagAt({380, 612}, 30), TagAt({370, 600}, 20), TagAt({360, 590}, 10)};
    auto placed = Layer::Arrange(tags, kScreen, {}, kGap);
    EXPECT_EQ(placed[2].centre, Vec2(360, 590)) << "the nearest racer's tag keeps its place";
    for (auto [a, b] : {std::pair{0, 1}, {0, 2}, {1, 2}}) {
        EXPECT_TRUE(placed[a].visible && placed[b].visible);
        EXPECT_TRUE(Apart(placed[a], placed[b])) << a << " and " << b << " overlap";
    }
    EXPECT_GT(placed[1].centre.y, 590) << "a farther tag (higher on the screen) moves up";
}

TEST(AboveTargetDisplayLayer, NoTagOverTheHudAndNoneForAPointOffScreen) {
    const Rect progress{{140, 1073}, {580, 1107}};
    const Rect caption{{210, 1125}, {510, 1169}};
    // The first tag spans y 1067 to 1113 and crosses the bar; the second spans 1117 to 1163 and
    // crosses only the caption. The last is nearest of all but not shown, so it must not claim the
    // spot it shares with the third.
    const std::vector<Layer::Tag> tags{TagAt({360, 1090}, 10), TagAt({360, 1140}, 12), TagAt({360, 700}, 14),
                                       TagAt({360, 700}, 5, false)};
    auto placed = Layer::Arrange(tags, kScreen, {progress, caption}, kGap);
    EXPECT_FALSE(placed[0].visible) << "over the progress bar";
    EXPECT_FALSE(placed[1].visible) << "over the LEVEL caption";
    EXPECT_TRUE(placed[2].visible);
    EXPECT_EQ(placed[2].centre, Vec2(360, 700)) << "a hidden tag pushes nothing aside";
    EXPECT_FALSE(placed[3].visible) << "its racer is off the screen";
}

TEST(AboveTargetDisplayLayer, NoTagCoversItsOwnRacerOrThePlayers) {
    // Racers 150 UI units tall; each tag starts where it would sit over its racer's body.
    const Rect playerBody{{320, 400}, {400, 550}}, botBody{{500, 400}, {580, 550}};
    Layer::Tag player = TagAt({360, 530}, 10), bot = TagAt({540, 500}, 12), behind = TagAt({380, 520}, 8);
    player.body = playerBody;
    player.player = true;
    bot.body = botBody;
    behind.body = Rect{{360, 200}, {420, 380}};  // a nearer racer whose tag hangs over the player
    auto placed = Layer::Arrange({player, bot, behind}, kScreen, {}, kGap);
    EXPECT_TRUE(placed[0].visible);
    EXPECT_GE(placed[0].centre.y - kTagHalf.y, playerBody.max.y) << "the player's tag moved up off the player";
    EXPECT_TRUE(placed[1].visible);
    EXPECT_GE(placed[1].centre.y - kTagHalf.y, botBody.max.y) << "a bot's tag moved up off its bot";
    EXPECT_FALSE(placed[2].visible) << "a tag over the player's racer is hidden";

    Layer::Tag pinned = TagAt({360, 1250}, 10);  // at the top edge, no room above its racer
    pinned.body = Rect{{320, 1100}, {400, 1280}};
    EXPECT_FALSE(Layer::Arrange({pinned}, kScreen, {}, kGap)[0].visible);
}
