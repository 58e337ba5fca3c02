/*
 * Draws three different digits from 1 to 9 and checks taps against them in order. The constructor
 * fixes the sequence, Tap moves progress_ and state_ forward, and the text methods build the
 * prompt and the tapped words from them. No method resets a gate, so another try takes a new
 * object.
 */
#include "engine/host/ParentalGate.h"

#include <algorithm>
#include <numeric>

namespace engine {
namespace {

// Indexed by the digit itself; the entry for zero keeps the others in place, though sequences hold
// only 1 to 9.
constexpr const char* kChineseDigits[] = {"零", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
constexpr const char* kEnglishDigits[] = {"zero", "one", "two",   "three", "four",
                                          "five", "six", "seven", "eight", "nine"};

}  // namespace

ParentalGate::ParentalGate(std::mt19937_64& random) {
    std::array<int, 9> digits{};
    std::iota(digits.begin(), digits.end(), 1);
    // A partial Fisher-Yates shuffle: the first three places get three different digits.
    for (size_t i = 0; i < sequence_.size(); ++i) {
        // Starting at i leaves the places already settled alone. Picks of 6, 1 and 6 give 7, 2, 1:
        // the first swap put the 1 at index 6.
        std::uniform_int_distribution<size_t> pick(i, digits.size() - 1);
        std::swap(digits[i], digits[pick(random)]);
        sequence_[i] = digits[i];
    }
}

ParentalGate::Step ParentalGate::Tap(int digit) {
    if (state_ != Step::Next) {
        return state_;
    }
    // The index stays in range because state_ leaves Next as soon as progress_ reaches 3.
    if (digit != sequence_[static_cast<size_t>(progress_)]) {
        state_ = Step::Failed;
        return state_;
    }
    ++progress_;
    if (progress_ == static_cast<int>(sequence_.size())) {
        state_ = Step::Passed;
    }
    return state_;
}

std::string ParentalGate::ChinesePrompt() const {
    std::string out = "请家长按顺序点：";
    for (size_t i = 0; i < sequence_.size(); ++i) {
        out += (i > 0 ? "、" : "");
        out += kChineseDigits[sequence_[i]];
    }
    return out;
}

std::string ParentalGate::EnglishPrompt() const {
    std::string out = "Grown-ups: tap ";
    for (size_t i = 0; i < sequence_.size(); ++i) {
        out += (i > 0 ? ", " : "");
        out += kEnglishDigits[sequence_[i]];
    }
    return out + " in order";
}

std::string ParentalGate::Progress(bool english) const {
    if (progress_ == 0) {
        return {};
    }
    std::string out = english ? "Tapped: " : "已点：";
    for (int i = 0; i < progress_; ++i) {
        const int d = sequence_[static_cast<size_t>(i)];
        out += i > 0 ? (english ? ", " : "、") : "";
        out += english ? kEnglishDigits[d] : kChineseDigits[d];
    }
    return out;
}

std::string ParentalGate::WrongText(bool english) {
    return english ? "Not quite. Ask a grown-up to try again." : "不对哦，请家长再试一次。";
}

}  // namespace engine
