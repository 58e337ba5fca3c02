/*
 * Checks how figure text becomes data and how that data becomes a pose. The parser turns JSON into
 * a figure with bones, parts and animations, or into an error that names the resource and the
 * place, with warnings for what it can leave out. The library adds file reading, path checks and a
 * memory of earlier results on top of it. Further down, tracks of keys are sampled at a time, and
 * a poser chains the bones and reports where the parts end up. The expected values in those later
 * tests are worked out by hand from small figures written in the test itself.
 */
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/FigureData.h"
#include "engine/anim/FigurePose.h"
#include "engine/anim/Keyframes.h"
#include "engine/core/Log.h"
#include "tests/engine/anim/AnimTestSupport.h"
#include "tests/engine/data/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace {

using engine::AnimationLibrary;
using engine::FloatKey;
using engine::IntKey;
using engine::LogCapture;
using engine::ParseFigure;
using engine::Vec2Key;

// Reads a sample figure from the test data folder through the library, so the numbers below mirror
// that file and have to change together with it.
TEST(FigureFormat, ReadsTheSampleFigure) {
    AnimationLibrary library(engine::test::AnimDataDir());
    auto fig = library.Figure("Figures/Sample");
    // ASSERT stops the test here, since everything after it dereferences the figure.
    ASSERT_NE(fig, nullptr);
    EXPECT_EQ(fig->resource, "Figures/Sample");

    ASSERT_EQ(fig->bones.size(), 3u);
    // -1 stands for no parent; otherwise the field is an index into the same bone list, as 1 is
    // for the arm below.
    EXPECT_EQ(fig->bones[0].parent, -1);
    EXPECT_EQ(fig->bones[2].name, "arm");
    EXPECT_EQ(fig->bones[2].parent, 1);
    EXPECT_FLOAT_EQ(fig->bones[2].position.x, 0.5f);
    EXPECT_FLOAT_EQ(fig->bones[2].rotation, 90);
    EXPECT_FLOAT_EQ(fig->bones[2].scale.y, 1);  // defaults

    ASSERT_EQ(fig->parts.size(), 3u);
    const engine::PartSetup& hand = fig->parts[1];
    // Bones are stored by index too: 2 is the arm checked above.
    EXPECT_EQ(hand.bone, 2);
    EXPECT_EQ(hand.drawOrder, 2);
    EXPECT_EQ(hand.sprites, (std::vector<std::string>{"Figures/Sample/hand", "Figures/Sample/hand_wave"}));
    // A sprite is looked up by its short name: "wave" finds the path ending in hand_wave at index
    // 1, the empty name finds the part's own sprite at 0, and an unknown name gives -1.
    EXPECT_EQ(hand.SpriteIndex("wave"), 1);
    EXPECT_EQ(hand.SpriteIndex(""), 0);
    EXPECT_EQ(hand.SpriteIndex("blink"), -1);
    EXPECT_FLOAT_EQ(hand.tint.r, 1);
    // The tint's channels are bytes scaled to 0..1, so 128 becomes about 0.502.
    EXPECT_NEAR(hand.tint.g, 128 / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(hand.tint.a, 0.5f);  // "alpha" multiplies the tint's alpha
    EXPECT_FLOAT_EQ(fig->parts[0].pivot.y, 0);
    EXPECT_FALSE(fig->parts[2].visible);

    ASSERT_NE(fig->FindAnimation("Idle"), nullptr);
    // A count of 0 means the animation repeats without end.
    EXPECT_EQ(fig->FindAnimation("Idle")->playCount, 0);
    EXPECT_EQ(fig->FindAnimation("Wave")->playCount, 2);
    EXPECT_EQ(fig->FindAnimation("Step")->playCount, 1);  // default
    EXPECT_FLOAT_EQ(fig->FindAnimation("Step")->duration, 2);
    EXPECT_EQ(fig->FindAnimation("step"), nullptr);  // names are exact

    // A second request is the same parsed figure.
    EXPECT_EQ(library.Figure("Figures/Sample"), fig);
}

// One text the parser must refuse, with the fragment that proves it was refused for the intended
// reason.
struct BadFigure {
    const char* text;
    const char* message;  // expected in the error, after "figure Test/Broken: "
};

TEST(FigureFormat, RejectsMalformedTextNamingResourceAndPlace) {
    // Syntax errors carry a line and column, both counted from 1. In the second text the stray
    // second comma is the 26th character; in the third, column 20 is the closing quote of the
    // unexpected "x". The other cases parse as JSON and fail on meaning, so they carry a path such
    // as bones[0].x instead. A parent must be listed before its child: the case with bones "a" and
    // "b" fails although "b" exists, because it comes second.
    const BadFigure cases[] = {
        {"", "malformed JSON at line 1, column 1"},
        {"{\"bones\": [ {\"name\": \"a\",, ]}", "malformed JSON at line 1, column 26"},
        {"{\n  \"bones\": [\n    {\"name\": \"a\" \"x\": 1}\n  ]\n}",
         "malformed JSON at line 3, column 20: syntax error while parsing object - unexpected string "
         "literal"},
        {"[]", "expected an object"},
        {"{\"bones\": {\"name\": \"a\"}}", "bones: expected a list"},
        {"{\"bones\": [{\"x\": 1}]}", "bones[0]: \"name\" is missing"},
        {"{\"bones\": [{\"name\": \"a\", \"x\": \"far\"}]}", "bones[0].x: expected a number"},
        {"{\"bones\": [{\"name\": \"a\", \"parent\": \"b\"}, {\"name\": \"b\"}]}",
         "bones[0].parent: no bone named \"b\" is listed before \"a\""},
        {"{\"bones\": [{\"name\": \"a\"}, {\"name\": \"a\"}]}", "bones[1]: a second bone named \"a\""},
        {"{\"parts\": [{\"name\": \"p\", \"bone\": \"x\"}]}", "parts[0].bone: no bone named \"x\""},
        {"{\"parts\": [{\"name\": \"p\", \"tint\": \"#12\"}]}", "parts[0].tint: colour must be"},
        {"{\"parts\": [{\"name\": \"p\", \"visible\": 1}]}", "parts[0].visible: expected true or false"},
        {"{\"parts\": [{\"name\": \"p\", \"order\": 1.5}]}", "parts[0].order: expected a whole number"},
        {"{\"animations\": {\"Idle\": {}}}", "animations.Idle: \"duration\" is missing"},
        {"{\"animations\": {\"Idle\": {\"duration\": -1}}}", "animations.Idle.duration: cannot be negative"},
        {"{\"animations\": {\"Idle\": {\"duration\": 1, \"playCount\": -1}}}", "animations.Idle.playCount"},
        {"{\"animations\": {\"Idle\": {\"duration\": 1, \"bones\": {\"ghost\": {}}}}}",
         "animations.Idle.bones.ghost: no bone named \"ghost\""},
        {"{\"bones\": [{\"name\": \"b\"}], \"animations\": {\"Idle\": {\"duration\": 1, \"bones\": {\"b\": "
         "{\"rotate\": [{\"t\": 0, \"value\": \"x\"}]}}}}}",
         "animations.Idle.bones.b.rotate[0].value: expected a number"},
        {"{\"bones\": [{\"name\": \"b\"}], \"animations\": {\"Idle\": {\"duration\": 1, \"bones\": {\"b\": "
         "{\"rotate\": [{\"t\": -0.5, \"value\": 1}]}}}}}",
         "rotate[0].t: key times are seconds from the start and cannot be negative"},
        {"{\"bones\": [{\"name\": \"b\"}], \"animations\": {\"Idle\": {\"duration\": 1, \"bones\": {\"b\": "
         "{\"translate\": [{\"t\": 0, \"x\": 1, \"ease\": \"bouncy\"}]}}}}}",
         "translate[0].ease: expected \"linear\", \"step\", \"smooth\""},
        {"{\"parts\": [{\"name\": \"p\"}], \"animations\": {\"Idle\": {\"duration\": 1, \"parts\": {\"p\": "
         "{\"sprite\": [{\"t\": 0, \"value\": \"blink\"}]}}}}}",
         "parts.p.sprite[0].value: part \"p\" has no sprite \"blink\""},
        {"{\"parts\": [{\"name\": \"p\"}], \"animations\": {\"Idle\": {\"duration\": 1, \"parts\": {\"p\": "
         "{\"visible\": [{\"t\": 0, \"value\": \"yes\"}]}}}}}",
         "parts.p.visible[0].value: expected true or false"},
    };
    for (const BadFigure& c : cases) {
        engine::FigureParseResult r = ParseFigure(c.text, "Test/Broken");
        EXPECT_EQ(r.figure, nullptr) << c.text;
        // The prefix is common to every case and checked once here, which keeps it out of the
        // table.
        EXPECT_TRUE(r.error.starts_with("figure Test/Broken: ")) << r.error;
        EXPECT_NE(r.error.find(c.message), std::string::npos) << "text: " << c.text << "\nerror: " << r.error;
    }
}

// A resource that fails is reported once however often it is asked for, and the message names both
// the resource and the file on disk.
TEST(FigureFormat, LibraryLogsAFailingResourceOnceWithItsPaths) {
    engine::test::TempDir dir;
    std::filesystem::create_directories(dir / "Figures");
    std::ofstream(dir / "Figures" / "Broken.json") << "{\"bones\": [";
    // The broken file is written before the library is asked for it, and the log capture starts
    // before the first request.
    AnimationLibrary library(dir.Path());
    LogCapture log;
    EXPECT_EQ(library.Figure("Figures/Broken"), nullptr);
    // The repeated request is the point: it must give null again without a second message, which
    // the count of 1 below confirms.
    EXPECT_EQ(library.Figure("Figures/Broken"), nullptr);
    EXPECT_EQ(log.Count("figure Figures/Broken: malformed JSON"), 1u);
    EXPECT_TRUE(log.Contains((dir / "Figures" / "Broken.json").string()));

    EXPECT_EQ(library.Figure("Figures/Missing"), nullptr);
    EXPECT_TRUE(log.Contains("figure Figures/Missing: cannot read"));

    // Resource paths themselves must stay inside the asset folder.
    std::ofstream(dir / "Outside.json") << "{}";
    // Rooted one folder deeper, so that "../Outside" names a file that really exists and holds
    // readable JSON. The refusal can then come from the path alone and not from a missing file.
    AnimationLibrary inner(dir / "Figures");
    EXPECT_EQ(inner.Figure("../Outside"), nullptr);
    EXPECT_TRUE(log.Contains("figure ../Outside: refused"));
}

// A sprite path that leaves the asset folder costs the part its picture and adds a warning, but
// the figure still loads.
TEST(FigureFormat, SpritePathsMustStayInsideTheAssetFolder) {
    struct Case {
        const char* path;
        bool safe;
    };
    // ".." counts as a whole path segment: "Figures/..hidden/x" is accepted because that folder
    // name merely begins with two dots, while "Figures/.." is refused. Absolute paths, drive
    // letters and backslashes are refused as well.
    const Case cases[] = {
        {"Figures/Mascot/head", true},   {"Sprite/牙齿/臼齿", true},
        {"Figures/..hidden/x", true},    {"../secret", false},
        {"Figures/../../secret", false}, {"Figures/..", false},
        {"/etc/passwd", false},          {"C:/Windows/x", false},
        {"Figures\\..\\x", false},       {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::IsSafeResourcePath(c.path), c.safe) << c.path;
        if (c.path[0] == '\0') {
            continue;
        }
        // Built through the JSON library so that the backslashes in one of the paths are escaped
        // properly. The nested braces make "parts" a list holding one object.
        std::string text = nlohmann::json{{"parts", {{{"name", "p"}, {"sprite", c.path}}}},
                                          {"animations", {{"Idle", {{"duration", 1}}}}}}
                               .dump();
        engine::FigureParseResult r = ParseFigure(text, "Test/Paths");
        ASSERT_NE(r.figure, nullptr) << r.error;
        // A refused path is stored as an empty one and gives exactly one warning; an accepted path
        // is stored unchanged and gives none.
        EXPECT_EQ(r.figure->parts[0].sprites[0], c.safe ? c.path : "") << c.path;
        EXPECT_EQ(r.warnings.size(), c.safe ? 0u : 1u) << c.path;
        EXPECT_NE(r.figure->FindAnimation("Idle"), nullptr);  // the figure keeps its animations
    }
}

// Unknown fields are reported and skipped instead of failing the figure, so a misspelt name can be
// noticed while the rest still works.
TEST(FigureFormat, UnknownFieldsWarnAndCommentsAreAllowed) {
    const char* text = R"({
        // a designer's note
        "bones": [{"name": "b", "rotaton": 5}],
        "animations": {"Idle": {"duration": 1, "loop": true}}
    })";
    engine::FigureParseResult r = ParseFigure(text, "Test/Notes");
    ASSERT_NE(r.figure, nullptr) << r.error;
    // One warning for the misspelt bone field and one for "loop", which figure animations do not
    // have; the // note in the text causes none.
    ASSERT_EQ(r.warnings.size(), 2u);
    EXPECT_EQ(r.warnings[0], "figure Test/Notes: bones[0]: unknown field \"rotaton\" ignored");
    EXPECT_NE(r.warnings[1].find("animations.Idle: unknown field \"loop\""), std::string::npos);
    // The 5 under the misspelt name is not picked up, so the rotation stays at its default.
    EXPECT_FLOAT_EQ(r.figure->bones[0].rotation, 0);
}

// Samples single tracks without a figure around them, covering times before, between, on and after
// the keys.
TEST(FigureKeyframes, SamplingAndEasing) {
    struct Case {
        engine::KeyEase ease;
        float time;
        float expected;
    };
    // Keys 0 -> 10 from 1 s to 3 s.
    const Case cases[] = {
        {engine::KeyEase::Linear, 0.0f, 0},       {engine::KeyEase::Linear, 1.0f, 0},
        {engine::KeyEase::Linear, 2.0f, 5},       {engine::KeyEase::Linear, 3.0f, 10},
        {engine::KeyEase::Linear, 9.0f, 10},      {engine::KeyEase::Step, 2.9f, 0},
        {engine::KeyEase::Step, 3.0f, 10},        {engine::KeyEase::Smooth, 2.0f, 5},
        {engine::KeyEase::Smooth, 1.5f, 1.5625f}, {engine::KeyEase::Smooth, 2.5f, 8.4375f},
        {engine::KeyEase::In, 2.0f, 2.5f},        {engine::KeyEase::Out, 2.0f, 7.5f},
    };
    for (const Case& c : cases) {
        // The ease under test sits on the first key because a key's ease shapes the stretch that
        // follows it. For Smooth at 1.5 s the share of the way is 0.25, and 3 * 0.25² - 2 * 0.25³
        // = 0.15625, which over the range 0 to 10 gives 1.5625.
        const FloatKey keys[] = {{1, 0, c.ease}, {3, 10, engine::KeyEase::Linear}};
        // The fallback of -1 lies outside the expected range, so using it by mistake would be
        // noticed. Times before the first key and after the last one give those keys' values.
        EXPECT_NEAR(engine::SampleTrack(keys, c.time, -1), c.expected, 1e-4)
            << static_cast<int>(c.ease) << " at " << c.time;
    }
    EXPECT_FLOAT_EQ(engine::SampleTrack(std::span<const FloatKey>{}, 1, 7), 7);  // empty: the fallback

    // Two keys at one time jump; discrete keys hold.
    const Vec2Key jump[] = {{0, {0, 0}}, {1, {1, 1}}, {1, {5, 5}}, {2, {6, 6}}};
    // Just before 1 s the value still heads for the first of the two keys, (1, 1); at exactly 1 s
    // the later listed key wins and gives 5. From there it moves on to 6, so 1.5 s gives 5.5.
    EXPECT_FLOAT_EQ(engine::SampleTrack(jump, 0.999f, {}).x, 0.999f);
    EXPECT_FLOAT_EQ(engine::SampleTrack(jump, 1.0f, {}).x, 5);
    EXPECT_FLOAT_EQ(engine::SampleTrack(jump, 1.5f, {}).y, 5.5f);
    const IntKey choice[] = {{0.5f, 2}, {1, 0}};
    // 0.1 s lies before the first key, and the track gives that key's 2 and not the fallback 9.
    // Whole numbers are not blended: 2 holds right up to the key at 1 s.
    EXPECT_EQ(engine::SampleTrack(choice, 0.1f, 9), 2);
    EXPECT_EQ(engine::SampleTrack(choice, 0.99f, 9), 2);
    EXPECT_EQ(engine::SampleTrack(choice, 1.0f, 9), 0);
}

// Key order in the text does not matter, because the parser sorts a track by time and sampling can
// rely on that order.
TEST(FigureKeyframes, KeysListedOutOfOrderAreSorted) {
    const char* text = R"({"bones": [{"name": "b"}], "animations": {"Turn": {"duration": 2, "bones": {"b":
        {"rotate": [{"t": 2, "value": 20}, {"t": 0, "value": 0}, {"t": 1, "value": 10}]}}}}})";
    engine::FigureParseResult r = ParseFigure(text, "Test/Order");
    ASSERT_NE(r.figure, nullptr) << r.error;
    const auto& keys = r.figure->animations[0].bones[0].rotate;
    ASSERT_EQ(keys.size(), 3u);
    // Halfway between the sorted keys 0 and 10; at 1.5 s, halfway between 10 and 20.
    EXPECT_FLOAT_EQ(engine::SampleTrack(keys, 0.5f, -1), 5);
    EXPECT_FLOAT_EQ(engine::SampleTrack(keys, 1.5f, -1), 15);
}

TEST(FigurePose, BonesChainWithRotationMirroringAndScale) {
    // root at (1, 0) turned 90°, child 2 units along it, part 1 unit further; a mirrored twin bone.
    const char* text = R"({
        "bones": [
            {"name": "root", "x": 1, "rotation": 90},
            {"name": "arm", "parent": "root", "x": 2, "scaleX": 2},
            {"name": "mirror", "x": 0, "scaleX": -1},
            {"name": "twin", "parent": "mirror", "x": 1, "rotation": 30}
        ],
        "parts": [
            {"name": "hand", "bone": "arm", "x": 1},
            {"name": "loose", "x": 3, "y": 4, "rotation": 45, "scaleY": 0.5},
            {"name": "twinHand", "bone": "twin", "x": 1}
        ],
        "animations": {"Lift": {"duration": 1, "bones": {
            "arm": {"rotate": [{"t": 0, "value": 0}, {"t": 1, "value": 90}],
                    "translate": [{"t": 0, "x": 0}, {"t": 1, "x": 1}],
                    "scale": [{"t": 0, "x": 1}, {"t": 1, "x": 0.5}]}}}}
    })";
    engine::FigureParseResult r = ParseFigure(text, "Test/Pose");
    ASSERT_NE(r.figure, nullptr) << r.error;
    engine::FigurePoser poser;
    // Reset is given the figure before the first Pose. Posing with a null animation yields the
    // setup pose.
    poser.Reset(*r.figure);
    poser.Pose(*r.figure, nullptr, 0);
    // Results come in the order the parts are listed: 0 is "hand", 1 is "loose" and 2 is
    // "twinHand".
    auto parts = poser.parts();
    // hand: root (1,0) + R90 * (2,0) = (1,2); arm turned 90 with x scale 2: + R90 * (2*1, 0) = (1,4).
    EXPECT_NEAR(parts[0].position.x, 1, 1e-5);
    EXPECT_NEAR(parts[0].position.y, 4, 1e-5);
    EXPECT_NEAR(parts[0].rotation, 90, 1e-4);
    EXPECT_NEAR(parts[0].scale.x, 2, 1e-5);
    EXPECT_NEAR(parts[0].scale.y, 1, 1e-5);
    // A part on no bone sits on the figure's origin as given.
    EXPECT_NEAR(parts[1].position.x, 3, 1e-5);
    EXPECT_NEAR(parts[1].position.y, 4, 1e-5);
    EXPECT_NEAR(parts[1].rotation, 45, 1e-4);
    EXPECT_NEAR(parts[1].scale.y, 0.5, 1e-5);
    // Mirrored: the twin lies at x -1, turns the other way (-30°), and its hand is mirrored.
    EXPECT_NEAR(parts[2].position.x, -1 - std::cos(30 * engine::kDeg2Rad), 1e-5);
    // The hand's offset (1, 0) turned by 30° is about (0.866, 0.5). The parent's x scale of -1
    // flips that to (-0.866, 0.5), and adding the twin's place (-1, 0) gives about (-1.866, 0.5).
    EXPECT_NEAR(parts[2].position.y, std::sin(30 * engine::kDeg2Rad), 1e-5);
    // Mirroring reads as a half turn with y flipped: 180 - 30 = 150 degrees, scale (1, -1).
    EXPECT_NEAR(parts[2].rotation, 150, 1e-3);
    // A rotation and a scale cannot say "x flipped" and "turned -30°" in one unique way. The
    // hand's x axis points to (-0.866, 0.5), which is 150°; its y axis points to (0.5, 0.866),
    // opposite to where a plain 150° turn would put it, hence y scale -1.
    EXPECT_NEAR(parts[2].scale.x, 1, 1e-5);
    EXPECT_NEAR(parts[2].scale.y, -1, 1e-5);

    // Bone keys add to the setup pose (angle, offset) and multiply its scale.
    poser.Pose(*r.figure, r.figure->FindAnimation("Lift"), 1);
    // Fetched again after the second Pose, so the checks do not depend on whether the earlier
    // result follows the new pose.
    parts = poser.parts();
    // arm at (1,0) + R90 * (3,0) = (1,3), turned 180 with x scale 1: hand at (0,3).
    EXPECT_NEAR(parts[0].position.x, 0, 1e-5);
    EXPECT_NEAR(parts[0].position.y, 3, 1e-5);
    // 90° from the root plus 90° from the key. A half turn can be reported as 180 or -180, so the
    // sign is dropped.
    EXPECT_NEAR(std::fabs(parts[0].rotation), 180, 1e-3);
    // The setup scale 2 times the key's 0.5.
    EXPECT_NEAR(parts[0].scale.x, 1, 1e-5);
}

}  // namespace
