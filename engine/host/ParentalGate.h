#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <string>

namespace engine {

/// A grown-up's task in front of every link the desktop host opens: tap three different digits in the
/// order given in words ("seven, three, nine"). A child who cannot read the words yet passes by chance
/// once in 729 tries: one wrong tap fails the whole gate.
class ParentalGate {
public:
    enum class Step {
        Next,    // right so far
        Passed,  // the whole sequence was tapped
        Failed,  // a wrong digit: the gate is closed
    };

    explicit ParentalGate(std::mt19937_64& random);

    /// A tap on the digit `digit` (1 to 9). Once passed or failed, further taps change nothing.
    Step Tap(int digit);
    const std::array<int, 3>& sequence() const { return sequence_; }
    int progress() const { return progress_; }
    Step state() const { return state_; }

    /// "请家长按顺序点：七、三、九"
    std::string ChinesePrompt() const;
    /// "Grown-ups: tap seven, three, nine in order"
    std::string EnglishPrompt() const;
    std::string Prompt(bool english) const { return english ? EnglishPrompt() : ChinesePrompt(); }
    /// The words tapped right so far: "已点：七、三" / "Tapped: seven, three"; empty before the first.
    std::string Progress(bool english) const;
    /// What a wrong tap shows.
    static std::string WrongText(bool english);

private:
    std::array<int, 3> sequence_{};
    int progress_ = 0;
    Step state_ = Step::Next;
};

}  // namespace engine
