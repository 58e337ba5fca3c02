/*
 * Checks a gate that asks for three different digits in words and waits for them to be tapped in
 * order. Each test seeds its own generator, so a run draws the same digits every time, and reads
 * the expected ones back through sequence() rather than naming them. Taps then go in one by one,
 * and the returned Step or state() shows whether the gate is still waiting, has failed or has
 * passed.
 */
#include "engine/host/ParentalGate.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using Step = engine::ParentalGate::Step;

TEST(ParentalGateTest, AsksForThreeDifferentDigitsInWords) {
    std::mt19937_64 random(7);
    std::set<std::array<int, 3>> seen;
    for (int i = 0; i < 50; ++i) {
        engine::ParentalGate gate(random);
        const auto& s = gate.sequence();
        for (int d : s) {
            EXPECT_GE(d, 1);
            EXPECT_LE(d, 9);
        }
        EXPECT_NE(s[0], s[1]);
        EXPECT_NE(s[1], s[2]);
        EXPECT_NE(s[0], s[2]);
        seen.insert(s);
    }
    // Three different digits in order can be picked in 9 * 8 * 7 = 504 ways, so 50 draws may
    // repeat now and then; the bound leaves room for that.
    EXPECT_GT(seen.size(), 40u);  // gates differ from one to the next
}

TEST(ParentalGateTest, PromptsSpellTheDigits) {
    std::mt19937_64 random(1);
    engine::ParentalGate gate(random);
    // Index 0 holds a filler, so a digit from 1 to 9 indexes its own word.
    const char* zh[] = {"", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
    const char* en[] = {"", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
    const auto& s = gate.sequence();
    EXPECT_EQ(gate.ChinesePrompt(),
              std::string("请家长按顺序点：") + zh[s[0]] + "、" + zh[s[1]] + "、" + zh[s[2]]);
    EXPECT_EQ(gate.EnglishPrompt(),
              std::string("Grown-ups: tap ") + en[s[0]] + ", " + en[s[1]] + ", " + en[s[2]] + " in order");
    for (char c : gate.EnglishPrompt() + gate.ChinesePrompt()) {
        EXPECT_FALSE(c >= '0' && c <= '9') << "digits are given in words only";
    }
}

TEST(ParentalGateTest, OnlyTheExactSequencePasses) {
    std::mt19937_64 random(3);
    const engine::ParentalGate fresh(random);
    // Every sequence of three taps: exactly one passes, so random tapping passes once in 729 tries.
    int passed = 0;
    for (int a = 1; a <= 9; ++a) {
        for (int b = 1; b <= 9; ++b) {
            for (int c = 1; c <= 9; ++c) {
                // Each try needs an untouched copy with the same digits, because taps change the
                // gate and a wrong one cannot be undone.
                engine::ParentalGate gate = fresh;
                gate.Tap(a);
                gate.Tap(b);
                if (gate.Tap(c) == Step::Passed) {
                    ++passed;
                    EXPECT_EQ((std::array<int, 3>{a, b, c}), fresh.sequence());
                }
            }
        }
    }
    EXPECT_EQ(passed, 1);
}

TEST(ParentalGateTest, AWrongTapFailsForGood) {
    std::mt19937_64 random(5);
    engine::ParentalGate gate(random);
    const auto s = gate.sequence();
    EXPECT_EQ(gate.Tap(s[0]), Step::Next);
    EXPECT_EQ(gate.Tap(s[0]), Step::Failed);  // s[1] differs from s[0]
    EXPECT_EQ(gate.Tap(s[1]), Step::Failed);
    EXPECT_EQ(gate.Tap(s[2]), Step::Failed);

    engine::ParentalGate passed(random);
    for (int d : passed.sequence()) {
        passed.Tap(d);
    }
    EXPECT_EQ(passed.state(), Step::Passed);
    // No sequence contains 0, yet a tap after the pass leaves the result as it was.
    EXPECT_EQ(passed.Tap(0), Step::Passed);
}

}  // namespace
