/*
 * Checks a toggle on its own and inside a group. Each toggle made here appends its name with a
 * plus or minus to a shared list when it reports a change, so the tests can compare which reports
 * came and in what order. Taps go through the simulated pointer, while other changes are made by
 * direct calls.
 */
#include "UITestKit.h"

#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace {

using engine::Toggle;
using engine::ToggleGroup;
using engine::Vec2;

class ToggleTest : public uitest::UIFixture {
protected:
    Toggle& MakeToggle(const std::string& name, Vec2 pos) {
        engine::Image& image = ImageBox(*canvas, name, pos, {150, 150});
        Toggle& t = image.gameObject().AddComponent<Toggle>();
        t.graphic = &ImageBox(image, name + "Check", {0, 0}, {100, 100});
        // The name is captured by value because the callback runs long after this function has
        // returned.
        t.onValueChanged.Add([this, name](bool on) { events.push_back(name + (on ? "+" : "-")); });
        return t;
    }
    // Turns an offset from the canvas centre into a screen point; this holds while the canvas
    // scale is 1.
    static Vec2 At(Vec2 pos) { return Vec2{960, 540} + pos; }

    engine::Canvas* canvas = &MakeCanvas("Canvas");
    std::vector<std::string> events;
};

TEST_F(ToggleTest, ValueChangeFiresOnlyOnARealChange) {
    Toggle& t = MakeToggle("music", {0, 0});
    struct Step {
        enum { Set, SetQuiet } how;
        bool value;
        std::vector<std::string> events;  // heard so far
    };
    // The expected lists are cumulative: each holds all that was heard since the test began, not
    // just the result of its step.
    const Step steps[] = {
        {Step::Set, false, {}},               // already off
        {Step::Set, true, {"music+"}},        // a change
        {Step::Set, true, {"music+"}},        // the same again: nothing
        {Step::SetQuiet, false, {"music+"}},  // quiet change
        {Step::Set, false, {"music+"}},       // now it is off already
        {Step::Set, true, {"music+", "music+"}},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        if (steps[i].how == Step::Set) {
            t.SetIsOn(steps[i].value);
        } else {
            t.SetIsOnWithoutNotify(steps[i].value);
        }
        EXPECT_EQ(t.isOn(), steps[i].value);
        EXPECT_EQ(events, steps[i].events);
    }
}

TEST_F(ToggleTest, TappingFlipsAndShowsTheCheckMark) {
    Toggle& t = MakeToggle("sound", {0, 0});
    engine::Graphic* check = t.graphic.Get();
    Frame();
    EXPECT_EQ(check->drawColor().a, 0);
    Tap(At({0, 0}));
    EXPECT_TRUE(t.isOn());
    // The mark is shown and hidden through its drawn alpha, and its object is not switched off.
    EXPECT_EQ(check->drawColor().a, 1);
    Tap(At({0, 0}));
    EXPECT_FALSE(t.isOn());
    EXPECT_EQ(events, (std::vector<std::string>{"sound+", "sound-"}));

    t.SetInteractable(false);
    Tap(At({0, 0}));
    EXPECT_FALSE(t.isOn());
    // Pressed on it, released elsewhere: no flip.
    t.SetInteractable(true);
    Down(At({0, 0}));
    // The toggle reaches 75 to each side of its centre, so a release at 500 is well outside it.
    Up(At({500, 0}));
    EXPECT_FALSE(t.isOn());
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(ToggleTest, GroupKeepsOneOn) {
    ToggleGroup& group = canvas->gameObject().AddComponent<ToggleGroup>();
    Toggle& cn = MakeToggle("cn", {-200, 0});
    Toggle& en = MakeToggle("en", {200, 0});
    cn.SetGroup(&group);
    en.SetGroup(&group);
    cn.SetIsOn(true);
    // Drops the report from turning the first toggle on, so the lists below start empty.
    events.clear();

    Tap(At({200, 0}));
    EXPECT_TRUE(en.isOn());
    EXPECT_FALSE(cn.isOn());
    // The toggle that gives way reports before the one that was tapped.
    EXPECT_EQ(events, (std::vector<std::string>{"cn-", "en+"}));
    EXPECT_EQ(group.ActiveToggle(), &en);

    // Tapping the one that is on leaves it on, and says nothing.
    events.clear();
    Tap(At({200, 0}));
    // A direct call is refused just like a tap, as the group would be left with nothing on.
    en.SetIsOn(false);
    EXPECT_TRUE(en.isOn());
    EXPECT_TRUE(events.empty());

    group.allowSwitchOff = true;
    Tap(At({200, 0}));
    EXPECT_FALSE(group.AnyTogglesOn());
    EXPECT_EQ(events, (std::vector<std::string>{"en-"}));
}

TEST_F(ToggleTest, GroupCanBeClearedAndJoinedWhileOn) {
    ToggleGroup& group = canvas->gameObject().AddComponent<ToggleGroup>();
    Toggle& a = MakeToggle("a", {-200, 0});
    Toggle& b = MakeToggle("b", {200, 0});
    // Both can be on at first because neither belongs to a group yet.
    a.SetIsOn(true);
    b.SetIsOn(true);
    a.SetGroup(&group);
    b.SetGroup(&group);  // joining while on turns the other off
    EXPECT_FALSE(a.isOn());
    EXPECT_TRUE(b.isOn());
    // Clearing the group works although switching off is not allowed, and it leaves that setting
    // as it was.
    group.SetAllTogglesOff();
    EXPECT_FALSE(group.AnyTogglesOn());
    EXPECT_FALSE(group.allowSwitchOff);
    EXPECT_EQ(events, (std::vector<std::string>{"a+", "b+", "a-", "b-"}));
}

}  // namespace
