#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <vector>

namespace engine {
class ParticleSystem;
}

/// The quilt puzzle: brings its pieces to the tray three at a time, in a random order, and when the last
/// one is placed tells the mouth manager (on its grandparent) that the cold branch is done.
class FoodHeathJigsawManager : public engine::Component {
public:
    /// Pieces brought in at once; the tray has a spot for each, from `kFirstSpot` on.
    static constexpr int kBatch = 3;
    static constexpr int kFirstSpot = 4;
    /// Seconds from the last piece to the end of the branch.
    static constexpr float kDoneDelay = 2;

    /// Editor-set: sparkles when the puzzle is complete.
    engine::Weak<engine::ParticleSystem> _system;
    /// Editor-set: the pieces, all inactive at first.
    std::vector<engine::Weak<engine::GameObject>> jigsaws;
    /// Pieces placed.
    int completecount = 0;
    /// The order in which the pieces come: a random permutation of their indices.
    std::vector<int> ran;

    /// One more piece is in its place.
    void AddCompletecount();

protected:
    void Start() override;

private:
    void BringBatch();
};
