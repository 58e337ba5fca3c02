/*
 * Checks which resource paths are accepted and how a text resource given without an extension
 * finds its file on disk.
 */
#include "engine/core/Resources.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <string>

namespace {

// Two dots are refused only as a whole path part: "a/b..c/d" passes, "a/.." does not.
TEST(Resources, PathsThatCouldLeaveTheAssetFolderAreRefused) {
    struct Case {
        const char* path;
        bool safe;
    } cases[] = {
        {"Audio/Effect/按钮", true}, {"a/b..c/d", true},   {"", false},
        {"/etc/passwd", false},      {"../secret", false}, {"a/../../b", false},
        {"a\\..\\b", false},         {"C:/x", false},      {"a/..", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::IsSafeResourcePath(c.path), c.safe) << c.path;
    }
}

TEST(Resources, TextResourcesResolveByExtensionOrder) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("ht_resources_test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "LanguageLocalization");
    std::ofstream(dir / "LanguageLocalization/Chinese.txt") << "k=值\n";
    // Both files match the same name; the .txt one must win over this one.
    std::ofstream(dir / "LanguageLocalization/Chinese.json") << "{}";
    EXPECT_EQ(engine::LoadTextResource(dir, "LanguageLocalization/Chinese"), "k=值\n");
    EXPECT_EQ(engine::LoadTextResource(dir, "LanguageLocalization/Missing"), std::nullopt);
    // This path leads back to the existing file, so the empty result comes from the refused "..",
    // not from a missing file.
    EXPECT_EQ(
        engine::LoadTextResource(dir, "../" + dir.filename().string() + "/LanguageLocalization/Chinese"),
        std::nullopt);
    std::filesystem::remove_all(dir);
}

}  // namespace
