#include "engine/core/Log.h"
#include "engine/data/SqliteStore.h"
#include "tests/engine/data/TempDir.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>

extern char** environ;

namespace engine {
namespace {

namespace fs = std::filesystem;

/// Runs the writer on `file`, reads its report until it has confirmed `writes` writes, then kills it
/// with SIGKILL. Returns the first and last value it confirmed.
std::pair<int, int> WriteThenKill(const fs::path& file, int writes) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "pipe2 failed";
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    std::string program = HT_STORE_CRASH_WRITER;
    std::string path = file.string();
    char* argv[] = {program.data(), path.data(), nullptr};
    pid_t pid = -1;
    int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        ADD_FAILURE() << "cannot start " << program;
        return {};
    }

    std::string pending;
    int lines = 0;
    int first = 0;
    int last = 0;
    char buffer[4096];
    while (lines < writes) {
        // Only a guard against a writer that hangs; a healthy one answers at once.
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, 60'000) <= 0) {
            ADD_FAILURE() << "the writer stopped reporting";
            break;
        }
        ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0) {
            ADD_FAILURE() << "the writer ended by itself after " << lines << " writes";
            break;
        }
        pending.append(buffer, static_cast<size_t>(n));
        for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
            std::from_chars(pending.data(), pending.data() + end, last);
            first = lines == 0 ? last : first;
            ++lines;
        }
    }
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    close(fds[0]);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer exited on its own";
    return {first, last};
}

TEST(StoreCrash, KilledWriterLosesNoConfirmedWriteAndLeavesNoDamage) {
    test::TempDir tmp;
    const fs::path file = tmp / "store.db";
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> writes(5, 200);
    int stored = 0;
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE(fmt::format("round {}", round));
        auto [first, last] = WriteThenKill(file, writes(rng));
        ASSERT_EQ(first, stored + 1) << "the writer must see what the last reopen saw";

        LogCapture log;
        auto store = SqliteStore::Open(file);
        ASSERT_TRUE(store->IsPersistent());
        for (const LogCapture::Line& line : log.Lines()) {
            EXPECT_LT(line.level, LogLevel::Warning) << line.text;
        }
        for (const auto& entry : fs::directory_iterator(tmp.Path())) {
            EXPECT_EQ(entry.path().filename().string().find(".damaged-"), std::string::npos) << entry.path();
        }

        // n may be ahead of the last report (killed between the write and the print), never behind.
        const int n = store->GetInt("n");
        EXPECT_GE(n, last);
        // s<j> was written just before each n, so it holds the latest i <= n ending in j, or n + 1
        // when the writer died between the two writes.
        for (int j = 0; j < 10; ++j) {
            int latest = n - ((n - j) % 10 + 10) % 10;
            std::string expected = latest >= 1 ? std::to_string(latest) : "";
            std::string got = store->GetString(fmt::format("s{}", j));
            if ((n + 1) % 10 == j && got == std::to_string(n + 1)) {
                continue;
            }
            EXPECT_EQ(got, expected) << "s" << j << " with n = " << n;
        }
        stored = n;
    }
}

}  // namespace
}  // namespace engine
