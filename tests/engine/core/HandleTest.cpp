#include "engine/core/Handle.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace {

using engine::Weak;

struct Thing : engine::Object {
    int value = 0;
};

// Objects come and go, in numbers that fill several blocks of liveness tokens, while handles to the
// dead ones are copied, moved and assigned. Every handle to a dead object must stay empty even once its
// token's neighbours, or its own slot, went to new objects; every handle to a live one must still reach
// it.
TEST(HandleTest, HandlesToDeadObjectsStayEmptyWhileNewObjectsTakeTheFreedTokens) {
    constexpr int kObjects = 5000;
    std::vector<std::unique_ptr<Thing>> things;
    std::vector<Weak<Thing>> handles;
    for (int i = 0; i < kObjects; ++i) {
        things.push_back(std::make_unique<Thing>());
        things.back()->value = i;
        handles.emplace_back(things.back().get());
    }
    // Copies, moves and assignments of handles to every third object, between handles of one object too.
    std::vector<Weak<Thing>> copies;
    for (int i = 0; i < kObjects; i += 3) {
        Weak<Thing> a = handles[i];
        Weak<Thing> b(std::move(a));
        Weak<Thing> c;
        c = b;
        c = handles[i];
        Weak<Thing>& self = c;
        c = self;
        c = std::move(self);
        copies.push_back(std::move(b));
        copies.push_back(c);
        EXPECT_FALSE(a);  // moved from
    }
    for (int i = 0; i < kObjects; i += 2) {
        things[i].reset();
    }
    std::vector<std::unique_ptr<Thing>> fresh;
    for (int i = 0; i < kObjects; ++i) {
        fresh.push_back(std::make_unique<Thing>());
        fresh.back()->value = -1;
    }
    for (int i = 0; i < kObjects; ++i) {
        SCOPED_TRACE(i);
        if (i % 2 == 0) {
            EXPECT_EQ(handles[i].Get(), nullptr);
        } else {
            ASSERT_EQ(handles[i].Get(), things[i].get());
            EXPECT_EQ(handles[i]->value, i);
        }
    }
    for (size_t k = 0; k < copies.size(); ++k) {
        const int i = static_cast<int>(k / 2) * 3;
        EXPECT_EQ(copies[k].Get(), i % 2 == 0 ? nullptr : things[i].get());
    }
    // Letting go of the last handles frees the tokens; the objects made in their place are unaffected.
    copies.clear();
    handles.clear();
    std::vector<Weak<Thing>> later;
    for (int i = 0; i < kObjects; ++i) {
        fresh.push_back(std::make_unique<Thing>());
        later.emplace_back(fresh.back().get());
    }
    for (size_t i = 0; i < fresh.size(); ++i) {
        EXPECT_TRUE(fresh[i]->IsAlive());
    }
    for (size_t i = 0; i < later.size(); ++i) {
        EXPECT_EQ(later[i].Get(), fresh[kObjects + i].get());
    }
}

// An object's liveness outlives the thread that made it while a handle holds it: the handle reads empty
// after the object is gone and is let go of safely on another thread.
TEST(HandleTest, AHandleOutlivesTheThreadThatMadeItsObject) {
    std::optional<Weak<Thing>> kept;
    std::thread worker([&] {
        std::vector<std::unique_ptr<Thing>> things(3);
        for (auto& t : things) {
            t = std::make_unique<Thing>();
        }
        kept.emplace(things[1].get());
        EXPECT_TRUE(*kept);
    });
    worker.join();
    ASSERT_TRUE(kept.has_value());
    EXPECT_FALSE(*kept);
    Weak<Thing> copy = *kept;
    kept.reset();
    EXPECT_FALSE(copy);
}

}  // namespace
