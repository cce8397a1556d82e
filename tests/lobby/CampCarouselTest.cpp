// The camp's carousel on a shape of its own (radius 200 by 100, an arc of 180 degrees, scales 0.5 to
// 1 plus 0.2 at the front), turning 90 degrees per screen width of drag and snapping 5 degrees a
// frame, over the four characters of the shipped table: 45 degrees apart, the arc's ends meeting.
#include <cmath>
#include <optional>
#include <vector>

#include "LobbyFixture.h"
#include "lobby/UICampDragHandler.h"
#include "lobby/UICharacter.h"

namespace Brindle::LobbyTesting {
namespace {

using namespace Platform;

// Builds a carousel on a canvas of its own above the lobby, with round numbers for its shape so
// that expected angles and positions can be worked out by hand. A test first calls Init to lay out
// the characters around a front index, then turns the carousel by synthetic drags or a warp. It
// reads the result from two places: the angle held by an entry, and the indices the carousel's
// callback has appended to the reported list. Angles run from 0 at the front, rising to the right,
// so entries on the left stand between 270 and 360.
class CampCarouselTest : public LobbyFixture {
protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        // C003 is left out on purpose: the test of the looks relies on it being locked.
        GameData::openCharacterList = std::vector<std::string>{"C001", "C002"};
        GameObject* canvas = engine.CreateCanvas("CarouselCanvas");
        canvas->GetComponent<Canvas>()->sortingOrder = 10000;  // over the lobby, which takes every touch
        GameObject* area = engine.Build("Carousel", [](GameObject& o) {
            o.AddComponent<RectTransform>()->sizeDelta = {720, 460};
            o.AddComponent<Image>()->color = Color::clear();
            o.AddComponent<UICampDragHandler>();
        }, &canvas->transform());
        carousel = area->GetComponent<UICampDragHandler>();
        carousel->rectTrm = area->GetComponent<RectTransform>();
        carousel->radiusX = 200;
        carousel->radiusY = 100;
        carousel->pivotY = 0;
        carousel->arcAngle = 180;
        carousel->minScale = 0.5f;
        carousel->maxScale = 1;
        carousel->addMaxScale = 0.2f;
        carousel->SENSIBILITY = 90;
        carousel->SNAPPING_DRAG_VALUE = 5;
        // One entry is made by hand and wired to its handler before Init, which brings the list up
        // to one per character, four here.
        UICampDragContent* first = UICampDragContent::Create(*area);
        first->uiHandler = carousel;
        carousel->contents.emplace_back(first);
        engine.Frame();
    }

    void Init(int index) {
        // The callback appends, so reports add up over a whole test and a second Init does not
        // clear them.
        carousel->Init(720, index, nullptr, [this](int i) { reported.push_back(i); });
    }
    UICampDragContent& Entry(int i) { return *carousel->contents[static_cast<std::size_t>(i)]; }
    std::vector<float> Angles() {
        std::vector<float> out;
        for (const auto& c : carousel->contents) out.push_back(c->angle);
        return out;
    }
    // A horizontal drag over the carousel by dx screen pixels, then the snap played out.
    void DragBy(float dx) {
        Canvas* canvas = carousel->gameObject().GetComponentInParent<Canvas>();
        const Vector2 middle = canvas->rootCanvas()->WorldToScreen(carousel->transform().position());
        engine.Drag(middle, {middle.x + dx, middle.y}, 4);
        // Neighbours are 45 degrees apart and the snap turns 5 a frame, so a full place takes 9
        // frames and 30 leave room to spare.
        engine.RunFrames(30);
    }

    UICampDragHandler* carousel = nullptr;
    std::vector<int> reported;
};

TEST_F(CampCarouselTest, EntriesStandOnTheArcByTheirDistanceFromTheFrontWhichIsDrawnOnTop) {
    struct Case {
        int index;
        std::vector<float> angles;
    };
    // The entry two places from the front may stand at either end of the arc: with 1 in front,
    // entry 3 is at 90, while with 3 in front, entry 1 is at 270.
    for (const Case& c : {Case{0, {0, 45, 90, 315}}, Case{1, {315, 0, 45, 90}}, Case{3, {45, 270, 315, 0}}}) {
        Init(c.index);
        // Init runs again on the same carousel for the next case, so this also shows that entries
        // do not pile up.
        ASSERT_EQ(carousel->contents.size(), 4u);
        EXPECT_EQ(Angles(), c.angles) << "front " << c.index;
        for (int i = 0; i < 4; ++i) {
            const UICampDragContent& e = Entry(i);
            const float a = c.angles[static_cast<std::size_t>(i)];
            EXPECT_NEAR(e.transform().localPosition().x, 200 * std::sin(a * 3.14159265f / 180), 0.5f) << i;
            EXPECT_TRUE(e.gameObject().activeSelf()) << "every entry lies on the arc, its ends included";
        }
        const UICampDragContent& front = Entry(c.index);
        EXPECT_EQ(front.transform().localPosition().y, 0) << "the front sits at the pivot";
        // maxScale 1 plus addMaxScale 0.2.
        EXPECT_NEAR(front.scale, 1.2f, 1e-4f);
        EXPECT_EQ(front.transform().GetSiblingIndex(), front.transform().parent()->childCount() - 1);
    }
    EXPECT_TRUE(reported.empty()) << "a layout reports no scroll";
}

TEST_F(CampCarouselTest, AShortDragTurnsOneEntryEachWayAndTheLoopWrapsPastBothEnds) {
    Init(0);
    // 20 of 720 pixels at 90 degrees per width is about 2.5 degrees, far less than half a place,
    // so the direction of the drag decides the turn and not the nearest entry.
    DragBy(20);  // right: the entry left of the centre comes to the front
    EXPECT_EQ(reported, std::vector<int>{3});
    EXPECT_EQ(carousel->GetIndex(), 3);
    // Entry 2 stood at 90, the right end; turning on by 45 it comes in from the left end, 270, and
    // so reaches 315.
    EXPECT_EQ(Angles(), (std::vector<float>{45, 90, 315, 0})) << "the snap ends on whole places";
    DragBy(-20);
    DragBy(-20);
    EXPECT_EQ(reported, (std::vector<int>{3, 0, 1}));
    // From 1 the three drags bring 2, 3 and then 0 to the front.
    for (int i = 0; i < 3; ++i) DragBy(-20);
    EXPECT_EQ(reported.back(), 0) << "past the last character the first comes again";
    EXPECT_EQ(Entry(0).angle, 0);
}

TEST_F(CampCarouselTest, TheSnapTurnsAFixedStepPerFrameAndAPressStopsItWhereItIs) {
    Init(0);
    Canvas* canvas = carousel->gameObject().GetComponentInParent<Canvas>();
    const Vector2 middle = canvas->rootCanvas()->WorldToScreen(carousel->transform().position());
    // Uses the bare drag instead of DragBy, whose extra frames would finish the snap before it can
    // be looked at.
    engine.Drag(middle, {middle.x + 20, middle.y}, 4);
    ASSERT_TRUE(reported.empty()) << "the snap still runs";
    // Dragging right makes entry 0 climb from 0, so the difference below does not cross the wrap
    // at 360.
    const float before = Entry(0).angle;
    engine.Frame();
    EXPECT_NEAR(Entry(0).angle - before, 5, 1e-3f);
    engine.input().QueuePointerDown(middle);
    // More than the 9 frames a whole place needs: had the press not held the carousel, the snap
    // would have ended and reported by now.
    engine.RunFrames(20);
    EXPECT_TRUE(reported.empty()) << "a press stops the snap";
    EXPECT_NE(std::fmod(Entry(0).angle, 45.0f), 0) << "and leaves the carousel between two entries";
    engine.input().QueuePointerUp(middle);
    engine.Frame();
}

TEST_F(CampCarouselTest, AWarpJumpsToAKnownCharacterAndReportsItAnUnknownOneChangesNothing) {
    Init(0);
    carousel->WarpCharacter("C999");
    EXPECT_TRUE(reported.empty());
    EXPECT_EQ(carousel->GetIndex(), 0);
    carousel->WarpCharacter("C003");
    // Unlike Init, a warp does report, with the zero-based index: C003 is the third character, so
    // 2.
    EXPECT_EQ(reported, std::vector<int>{2});
    EXPECT_EQ(Entry(2).angle, 0);
}

TEST_F(CampCarouselTest, TheArcsEndsAreOnItAndAnythingBeyondIsNot) {
    Init(0);
    struct Case {
        float angle;
        bool valid;
        float clamped;
    };
    // With an arc of 180 the ends lie 90 to either side of the front, at 90 and 270. Half a degree
    // past an end is pulled back to that end: 90.5 gives 90 and 269.5 gives 270.
    for (const Case& c : {Case{0, true, 0}, Case{90, true, 90}, Case{90.5f, false, 90}, Case{180, true, 180},
                          Case{269.5f, false, 270}, Case{270, true, 270}, Case{359, true, 359}}) {
        EXPECT_EQ(carousel->IsValidAngle(c.angle), c.valid) << c.angle;
        EXPECT_EQ(carousel->GetValidAngle(c.angle), c.clamped) << c.angle;
    }
}

TEST_F(CampCarouselTest, EntriesLookOpenLockedOrComingSoon) {
    Init(0);
    // Looks the view up afresh at each use, by the entry's index in the character table.
    auto view = [this](int i) { return Entry(i).uiCharacter.get(); };
    EXPECT_EQ(view(0)->id(), "C001_C1");
    EXPECT_EQ(view(0)->figure->material, view(0)->materials[0]) << "open: normal colours";
    EXPECT_EQ(view(2)->id(), "C003_C1");
    EXPECT_EQ(view(2)->figure->material, view(2)->materials[1]) << "locked: grey";
    EXPECT_EQ(view(3)->figure->material, view(3)->materials[2]) << "coming soon";
    EXPECT_EQ(view(3)->skeletonGraphic->timeScale, 0) << "its idle pose stands still";
}

}  // namespace
}  // namespace Brindle::LobbyTesting
