#pragma once

#include <memory>

namespace engine {

/// Liveness shared between an engine object and the weak handles that point at it. The object clears
/// `alive` when it is destroyed; handles read empty from then on.
struct LifeToken {
    bool alive = true;
};

/// Base of every object a weak handle can point at (scene objects and components).
class Object {
public:
    Object() : life_(std::make_shared<LifeToken>()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { life_->alive = false; }

    /// False once destruction has been carried out (not merely requested).
    bool IsAlive() const { return life_->alive; }

protected:
    void MarkDead() { life_->alive = false; }

private:
    template <class T>
    friend class Weak;
    std::shared_ptr<LifeToken> life_;
};

/// A reference that lives across frames: reads empty once its target is destroyed, never dangles.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(std::nullptr_t) {}
    Weak(T* target) {
        if (target != nullptr) {
            ptr_ = target;
            life_ = static_cast<const Object*>(target)->life_;
        }
    }
    Weak(T& target) : Weak(&target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Weak(const Weak<U>& other) : Weak(other.Get()) {}

    T* Get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Weak& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() {
        ptr_ = nullptr;
        life_.reset();
    }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> life_;
};

}  // namespace engine
