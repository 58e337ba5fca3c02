/*
 * Spawns the enemies of one level and clears them at its end. SetStartLevel chooses by
 * _levelIndex: sushi and cat bombs come from a Repeat routine on this component, while cannons get
 * the period and run themselves. Spawned enemies become children of the level and are noted in
 * _fruits through weak handles, which EndLevel walks to place bursts before it destroys the level
 * object and its children.
 */
#include "game/minigames/ninja/NinjaLevel.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/audio/AudioManager.h"
#include "game/minigames/ninja/NinjaCannon.h"

namespace {

constexpr float kBulletBedRise = 0.3f;
constexpr float kBulletBedShake = 1;
constexpr float kBulletBedShakeStrength = 0.1f;
// Cat bombs come out this much earlier than a full interval.
constexpr float kCatBombLead = 2;
constexpr float kBurstLife = 2;
// Sushi: the warning at (2s, -0.5), the sushi at local (5s, 1), pushed inwards by a whole force from
// 150 to 199.
constexpr float kWarningX = 2;
constexpr float kWarningY = -0.5f;
constexpr float kSushiX = 5;
constexpr float kSushiY = 1;
constexpr int kPushMin = 150;
constexpr int kPushMax = 199;
constexpr float kCatBombX = 6;

}  // namespace

void NinjaLevel::SetStartLevel(float time, int maxEnemy) {
    // Only the cat bomb spawner reads this cap; sushi keep coming until the level goes.
    _maxEnemy = maxEnemy;
    switch (_levelIndex) {
        case 1:
            StartRoutine(Repeat(time, time, [this] { CreateLevel1Fruit(); }));
            break;
        case 2: {
            engine::GameObject* bed = _bulletBed.Get();
            engine::Log::Info("{}", bed != nullptr ? bed->name() : std::string("(no launcher)"));
            if (bed == nullptr) {
                break;
            }
            engine::Weak<NinjaLevel> self(this);
            // Spawning is started from the tween's completion, so no bomb comes out before the
            // launcher is up.
            engine::Tweens::LocalMoveY(bed->transform(), kBulletBedY, kBulletBedRise)
                .OnComplete([self, time] {
                    if (NinjaLevel* level = self.Get()) {
                        // With an interval of 3 s the first bomb comes 1 s after the rise, with 2
                        // s right after it. The max keeps shorter intervals from giving a negative
                        // wait.
                        level->StartRoutine(level->Repeat(std::max(0.0f, time - kCatBombLead), time,
                                                          [level] { level->CreateLevel2Fruit(); }));
                    }
                });
            break;
        }
        case 3: {
            std::vector<NinjaCannon*> cannons;
            gameObject().GetComponentsInChildren(cannons);
            for (NinjaCannon* cannon : cannons) {
                cannon->PlayCannon(time);
            }
            break;
        }
        default:
            break;
    }
}

// action is taken by value so that the coroutine keeps its own copy; a reference to the caller's
// temporary would dangle after the first wait. The loop has no exit of its own.
engine::Routine NinjaLevel::Repeat(float first, float every, std::function<void()> action) {
    co_await engine::WaitForSeconds(first);
    for (;;) {
        action();
        co_await engine::WaitForSeconds(every);
    }
}

void NinjaLevel::CreateLevel1Fruit() {
    engine::Random& random = engine().random();
    // The integer range leaves out its upper bound, so this is 0 or 1, an even choice of side.
    const float side = random.Range(0, 2) == 0 ? -1.0f : 1.0f;
    if (engine::GameObject* warning =
            engine().Instantiate(_warning, {kWarningX * side, kWarningY, 0}, engine::Quat::Identity())) {
        // The warning is mirrored to suit its side: x scale -1 on the right, 1 on the left.
        warning->transform().SetLocalScale({-side, 1, 1});
    }
    engine::GameObject* sushi = engine().Instantiate(_fruit, &gameObject());
    if (sushi == nullptr) {
        return;
    }
    sushi->transform().SetLocalPosition({kSushiX * side, kSushiY, 0});
    if (auto* picture = sushi->GetComponent<engine::SpriteRenderer>()) {
        // The draw of 0 or 1 must stay within the two entries of _fruitSprite.
        picture->sprite = _fruitSprite[static_cast<size_t>(random.Range(0, 2))];
    }
    const auto force = static_cast<float>(random.Range(kPushMin, kPushMax + 1));
    if (auto* body = sushi->GetComponent<engine::Rigidbody2D>()) {
        // The minus sign points the push inwards: a sushi at local x 5 gets between -150 and -199,
        // one at -5 the same amount to the right.
        body->AddForce({-side * force, 0});
    }
    _fruits.emplace_back(sushi);
}

void NinjaLevel::CreateLevel2Fruit() {
    engine::GameObject* bed = _bulletBed.Get();
    if (bed != nullptr) {
        // The shake comes before the cap check, so the launcher goes on shaking after the last
        // bomb.
        engine::Tweens::ShakePosition(bed->transform(), kBulletBedShake, kBulletBedShakeStrength, 10, 90,
                                      true);
    }
    ++_count;
    // _count is raised first, so a cap of 2 lets calls 1 and 2 spawn and stops call 3. A failed
    // Instantiate uses up an attempt too.
    if (_count > _maxEnemy) {
        return;
    }
    const float side = engine().random().Range(0, 2) == 0 ? -1.0f : 1.0f;
    engine::GameObject* bomb = engine().Instantiate(_fruit, &gameObject());
    if (bomb == nullptr) {
        return;
    }
    bomb->transform().SetLocalPosition({kCatBombX * side, 0, 0});
    _fruits.emplace_back(bomb);
}

void NinjaLevel::EndLevel() {
    AudioManager::Instance().PlayEffect("炮弹打中");
    for (const auto& fruit : _fruits) {
        engine::GameObject* enemy = fruit.Get();
        // Enemies that are gone or already on their way out get no burst.
        if (enemy == nullptr || enemy->IsDestroying()) {
            continue;
        }
        // The burst is given no parent, so it isn't destroyed with the level and can play for its
        // own 2 s.
        if (engine::GameObject* burst =
                engine().Instantiate(_texiao, enemy->transform().position(), engine::Quat::Identity())) {
            engine().Destroy(*burst, kBurstLife);
        }
    }
    engine().Destroy(gameObject());
}
