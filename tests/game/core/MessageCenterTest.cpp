#include "game/core/MessageCenter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"

// ---------------------------------------------------------------------------------------------------------
// Allocation counting, for the test that a dispatch allocates nothing. Counts only on the thread that turned
// it on and only while it is on. Under AddressSanitizer the sanitizer's allocation hook counts, so operator
// new stays the sanitizer's own and keeps checking new/delete pairs for every test of this binary; elsewhere
// a trivial replacement of the global operator new counts and forwards to malloc.

namespace {
thread_local bool tCountAllocations = false;
thread_local std::size_t tAllocations = 0;

void NoteAllocation() {
    if (tCountAllocations) {
        ++tAllocations;
    }
}
}  // namespace

#if defined(__SANITIZE_ADDRESS__)
#define HT_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HT_ASAN 1
#endif
#endif

#ifdef HT_ASAN
// The sanitizer's runtime exports this; GCC ships no header declaring it.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, std::size_t),
                                                         void (*onFree)(const volatile void*));

namespace {
void OnMalloc(const volatile void*, std::size_t) {
    NoteAllocation();
}
void OnFree(const volatile void*) {}
const bool kAllocationCounterReady = __sanitizer_install_malloc_and_free_hooks(&OnMalloc, &OnFree) != 0;
}  // namespace
#else
namespace {
const bool kAllocationCounterReady = true;
}  // namespace

// The library's other forms of new and delete forward to these. Kept out of line: inlined, GCC pairs the
// malloc inside new with the delete at the call site and warns of a mismatch.
[[gnu::noinline]] void* operator new(std::size_t size) {
    NoteAllocation();
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#endif

namespace {

// Appends its name to a shared journal on each message; optionally runs an action first.
struct Listener {
    std::string name;
    std::vector<std::string>* journal;
    std::function<void(const MessageEntity*)> action;

    void OnMessage(const MessageEntity* msg) {
        journal->push_back(name);
        if (action) {
            action(msg);
        }
    }
    void OnOther(const MessageEntity*) { journal->push_back(name + ".other"); }

    DelMessageDelivery Handler() { return DelMessageDelivery::Bind<&Listener::OnMessage>(this); }
};

class MessageCenterTest : public ::testing::Test {
protected:
    void SetUp() override { MessageCenter::ClearMsgListener(); }
    void TearDown() override { MessageCenter::ClearMsgListener(); }

    Listener& Make(std::string name) {
        listeners_.push_back(std::make_unique<Listener>(Listener{std::move(name), &journal_, {}}));
        return *listeners_.back();
    }
    std::vector<std::string> Dispatch(std::string_view key) {
        journal_.clear();
        MessageCenter::DispatchMessage(MsgKey(key), nullptr);
        return journal_;
    }

    using Names = std::vector<std::string>;
    std::vector<std::string> journal_;
    std::vector<std::unique_ptr<Listener>> listeners_;
};

TEST_F(MessageCenterTest, RunsHandlersInRegistrationOrderWithTheSamePayload) {
    std::vector<const MessageEntity*> seen;
    Listener& a = Make("a");
    Listener& b = Make("b");
    a.action = b.action = [&](const MessageEntity* msg) { seen.push_back(msg); };
    MessageCenter::AddMsgListener(MsgKey("Score"), b.Handler());
    MessageCenter::AddMsgListener(MsgKey("Score"), a.Handler());
    MessageCenter::AddMsgListener(MsgKey("score"), Make("lower").Handler());

    const MessageEntity payload(std::nullopt, {3});
    journal_.clear();
    MessageCenter::DispatchMessage(MsgKey("Score"), payload);
    EXPECT_EQ(journal_, (Names{"b", "a"}));
    EXPECT_EQ(seen, (std::vector<const MessageEntity*>{&payload, &payload}));

    seen.clear();
    EXPECT_EQ(Dispatch("Score"), (Names{"b", "a"}));
    EXPECT_EQ(seen, (std::vector<const MessageEntity*>{nullptr, nullptr}));
}

TEST_F(MessageCenterTest, DropsMessagesNobodyHandlesQuietly) {
    Listener& empty = Make("empty-key");
    Listener& gone = Make("gone");
    MessageCenter::AddMsgListener(MsgKey(""), empty.Handler());
    MessageCenter::AddMsgListener(MsgKey("NextBall"), gone.Handler());
    MessageCenter::RemoveMsgListener(MsgKey("NextBall"), gone.Handler());

    engine::LogCapture log;
    for (std::string_view key : std::vector<std::string_view>{"NeverRegistered", "NextBall", "", {}}) {
        EXPECT_TRUE(Dispatch(key).empty()) << "key '" << key << "'";
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(MessageCenterTest, ManyKeysEachReachOnlyTheirOwnHandlers) {
    // Registered from inside a dispatch, so the registry grows while a walk is running.
    constexpr int kKeys = 200;
    Listener& starter = Make("starter");
    starter.action = [&](const MessageEntity*) {
        for (int i = 0; i < kKeys; ++i) {
            MessageCenter::AddMsgListener(MsgKey("Key" + std::to_string(i)),
                                          Make(std::to_string(i)).Handler());
        }
    };
    MessageCenter::AddMsgListener(MsgKey("Start"), starter.Handler());
    MessageCenter::AddMsgListener(MsgKey("Start"), Make("after").Handler());
    EXPECT_EQ(Dispatch("Start"), (Names{"starter", "after"}));

    for (int i = 0; i < kKeys; ++i) {
        EXPECT_EQ(Dispatch("Key" + std::to_string(i)), (Names{std::to_string(i)}));
    }
    EXPECT_TRUE(Dispatch("Key" + std::to_string(kKeys)).empty());
}

TEST_F(MessageCenterTest, DuplicateRegistrationRunsTwiceAndOneRemovalLeavesOne) {
    Listener& a = Make("a");
    MessageCenter::AddMsgListener(MsgKey("GetLetter"), a.Handler());
    MessageCenter::AddMsgListener(MsgKey("GetLetter"), a.Handler());
    EXPECT_EQ(Dispatch("GetLetter"), (Names{"a", "a"}));

    MessageCenter::RemoveMsgListener(MsgKey("GetLetter"), a.Handler());
    EXPECT_EQ(Dispatch("GetLetter"), (Names{"a"}));
}

TEST_F(MessageCenterTest, RemovalMatchesReceiverAndMethodAndTakesTheLastOccurrence) {
    Listener& a = Make("a");
    Listener& b = Make("b");
    MessageCenter::AddMsgListener(MsgKey("Countdown"), a.Handler());
    MessageCenter::AddMsgListener(MsgKey("Countdown"), b.Handler());
    MessageCenter::AddMsgListener(MsgKey("Countdown"), a.Handler());
    MessageCenter::AddMsgListener(MsgKey("Countdown"), DelMessageDelivery::Bind<&Listener::OnOther>(&a));

    // Handlers that match nothing registered, or a key never used, change nothing.
    MessageCenter::RemoveMsgListener(MsgKey("Countdown"), Make("stranger").Handler());
    MessageCenter::RemoveMsgListener(MsgKey("Countdown"), DelMessageDelivery::Bind<&Listener::OnOther>(&b));
    MessageCenter::RemoveMsgListener(MsgKey("NeverUsed"), a.Handler());
    EXPECT_EQ(Dispatch("Countdown"), (Names{"a", "b", "a", "a.other"}));

    // A handler made afresh for the same receiver and method removes the last registration of it.
    MessageCenter::RemoveMsgListener(MsgKey("Countdown"), DelMessageDelivery::Bind<&Listener::OnMessage>(&a));
    EXPECT_EQ(Dispatch("Countdown"), (Names{"a", "b", "a.other"}));
}

void FreeA(const MessageEntity*) {}
void FreeB(const MessageEntity*) {}

TEST(DelMessageDeliveryTest, EqualByReceiverAndMethod) {
    Listener a{"a", nullptr, {}};
    Listener b{"b", nullptr, {}};
    EXPECT_EQ(DelMessageDelivery::Bind<&Listener::OnMessage>(&a),
              DelMessageDelivery::Bind<&Listener::OnMessage>(&a));
    EXPECT_NE(DelMessageDelivery::Bind<&Listener::OnMessage>(&a),
              DelMessageDelivery::Bind<&Listener::OnMessage>(&b));
    EXPECT_NE(DelMessageDelivery::Bind<&Listener::OnMessage>(&a),
              DelMessageDelivery::Bind<&Listener::OnOther>(&a));
    EXPECT_EQ(DelMessageDelivery::Bind<&FreeA>(), DelMessageDelivery::Bind<&FreeA>());
    EXPECT_NE(DelMessageDelivery::Bind<&FreeA>(), DelMessageDelivery::Bind<&FreeB>());
}

// Changes made by a handler while a dispatch runs: the walk goes on over the list it took; the registry
// changes for the next dispatch.
TEST_F(MessageCenterTest, ChangesDuringDispatchApplyFromTheNextDispatch) {
    struct Case {
        const char* what;
        std::function<void(Listener& first, Listener& second, Listener& late)> change;
        Names thisTime;
        Names nextTime;
    };
    const Case cases[] = {
        {"first removes itself",
         [](Listener& first, Listener&, Listener&) {
             MessageCenter::RemoveMsgListener(MsgKey("K"), first.Handler());
         },
         {"first", "second"},
         {"second"}},
        {"first removes the later one",
         [](Listener&, Listener& second, Listener&) {
             MessageCenter::RemoveMsgListener(MsgKey("K"), second.Handler());
         },
         {"first", "second"},
         {"first"}},
        {"first adds one",
         [](Listener&, Listener&, Listener& late) {
             MessageCenter::AddMsgListener(MsgKey("K"), late.Handler());
         },
         {"first", "second"},
         {"first", "second", "late"}},
        {"first clears the registry",
         [](Listener&, Listener&, Listener&) { MessageCenter::ClearMsgListener(); },
         {"first", "second"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MessageCenter::ClearMsgListener();
        Listener& first = Make("first");
        Listener& second = Make("second");
        Listener& late = Make("late");
        bool once = true;
        first.action = [&](const MessageEntity*) {
            if (std::exchange(once, false)) {
                c.change(first, second, late);
            }
        };
        MessageCenter::AddMsgListener(MsgKey("K"), first.Handler());
        MessageCenter::AddMsgListener(MsgKey("K"), second.Handler());

        EXPECT_EQ(Dispatch("K"), c.thisTime);
        EXPECT_EQ(Dispatch("K"), c.nextTime);
    }
}

TEST_F(MessageCenterTest, NestedDispatchFinishesBeforeTheOuterGoesOn) {
    Listener& outer = Make("outer");
    Listener& inner = Make("inner");
    Listener& other = Make("other");
    int depth = 0;
    outer.action = [&](const MessageEntity*) {
        if (++depth == 1) {
            // Same key again, after changing the registry: the nested walk sees the change, the outer not.
            MessageCenter::AddMsgListener(MsgKey("Loop"), other.Handler());
            MessageCenter::DispatchMessage(MsgKey("Loop"), nullptr);
            MessageCenter::DispatchMessage(MsgKey("Other"), nullptr);
        }
    };
    MessageCenter::AddMsgListener(MsgKey("Loop"), outer.Handler());
    MessageCenter::AddMsgListener(MsgKey("Loop"), inner.Handler());
    MessageCenter::AddMsgListener(MsgKey("Other"), other.Handler());

    EXPECT_EQ(Dispatch("Loop"), (Names{"outer", "outer", "inner", "other", "other", "inner"}));
}

TEST_F(MessageCenterTest, ThrowingHandlerStopsItsDispatchAndReachesTheSender) {
    Listener& before = Make("before");
    Listener& thrower = Make("thrower");
    Listener& after = Make("after");
    bool fail = true;
    thrower.action = [&](const MessageEntity*) {
        if (fail) {
            throw std::runtime_error("broken handler");
        }
    };
    for (Listener* l : {&before, &thrower, &after}) {
        MessageCenter::AddMsgListener(MsgKey("Score"), l->Handler());
    }

    journal_.clear();
    EXPECT_THROW(MessageCenter::DispatchMessage(MsgKey("Score"), nullptr), std::runtime_error);
    EXPECT_EQ(journal_, (Names{"before", "thrower"}));

    // The failed walk let go of the list: it can be changed and walked again as usual.
    fail = false;
    MessageCenter::RemoveMsgListener(MsgKey("Score"), before.Handler());
    EXPECT_EQ(Dispatch("Score"), (Names{"thrower", "after"}));
}

TEST_F(MessageCenterTest, DispatchAllocatesNothing) {
    int calls = 0;
    struct Counter {
        int* calls;
        void OnMessage(const MessageEntity*) { ++*calls; }
    };
    std::vector<Counter> counters(10, Counter{&calls});
    for (Counter& c : counters) {
        MessageCenter::AddMsgListener(MsgKey("OnToothBrushDrawMask"),
                                      DelMessageDelivery::Bind<&Counter::OnMessage>(&c));
    }
    const MessageEntity payload(std::nullopt, {1.5f});
    const std::string key = "OnToothBrushDrawMask";

    ASSERT_TRUE(kAllocationCounterReady);
    tAllocations = 0;
    tCountAllocations = true;
    for (int i = 0; i < 100; ++i) {
        MessageCenter::DispatchMessage(MsgKey(key), payload);
        MessageCenter::DispatchMessage(MsgKey("NoSuchKey"), nullptr);
    }
    tCountAllocations = false;

    EXPECT_EQ(calls, 1000);
    EXPECT_EQ(tAllocations, 0u);

    // The counter does see allocations: a registration of a new key makes its entry.
    tCountAllocations = true;
    MessageCenter::AddMsgListener(MsgKey("AnotherKeyLongEnoughToLeaveTheSmallStringBuffer"),
                                  DelMessageDelivery::Bind<&Counter::OnMessage>(&counters[0]));
    tCountAllocations = false;
    EXPECT_GT(tAllocations, 0u);
}

TEST(MessageEntityTest, ValueIsNullForTheEmptyArray) {
    const MessageEntity empty("刷牙游戏", {});
    EXPECT_EQ(empty.Key, "刷牙游戏");
    EXPECT_FALSE(empty.Value.has_value());
    EXPECT_EQ(empty.Get<int>(0), nullptr);

    const MessageEntity one(std::nullopt, {std::string("矫正器1")});
    EXPECT_FALSE(one.Key.has_value());
    ASSERT_TRUE(one.Value.has_value());
    EXPECT_EQ(one.Value->size(), 1u);
    ASSERT_NE(one.Get<std::string>(0), nullptr);
    EXPECT_EQ(*one.Get<std::string>(0), "矫正器1");
}

TEST(MessageEntityTest, TypedReadsYieldNothingForMissingOrMistypedPositions) {
    const MessageEntity msg(std::nullopt, {7, true, 0.5f});
    ASSERT_NE(msg.Get<int>(0), nullptr);
    EXPECT_EQ(*msg.Get<int>(0), 7);
    ASSERT_NE(msg.Get<bool>(1), nullptr);
    EXPECT_TRUE(*msg.Get<bool>(1));
    ASSERT_NE(msg.Get<float>(2), nullptr);
    EXPECT_EQ(*msg.Get<float>(2), 0.5f);

    EXPECT_EQ(msg.Get<float>(0), nullptr);  // an int is not read as a float
    EXPECT_EQ(msg.Get<int>(1), nullptr);    // nor a bool as an int
    EXPECT_EQ(msg.Get<int>(3), nullptr);    // past the end
}

}  // namespace
