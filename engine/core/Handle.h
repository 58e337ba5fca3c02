#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace engine {

/// Liveness shared between an engine object and the weak handles that point at it. The object clears
/// `alive` when it is destroyed; handles read empty from then on. The token lives while the object or any
/// handle holds it.
///
/// Tokens come from blocks of the thread that made the object, side by side in the order objects are
/// made, so that a pass over many handles reads few cache lines. Like the objects themselves, a token and
/// its handles belong to that thread.
struct LifeToken {
    std::uint32_t holders = 1;  // the object, then each handle
    bool alive = true;

    static LifeToken* Make();
    void Hold() { ++holders; }
    void Drop() {
        if (--holders == 0) {
            Free(this);
        }
    }

private:
    static void Free(LifeToken* token);
};

/// Base of every object a weak handle can point at (scene objects and components).
class Object {
public:
    Object() : life_(LifeToken::Make()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() {
        life_->alive = false;
        life_->Drop();
    }

    /// False once destruction has been carried out (not merely requested).
    bool IsAlive() const { return life_->alive; }

protected:
    void MarkDead() { life_->alive = false; }

private:
    template <class T>
    friend class Weak;
    LifeToken* life_;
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
            life_->Hold();
        }
    }
    Weak(T& target) : Weak(&target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Weak(const Weak<U>& other) : Weak(other.Get()) {}
    Weak(const Weak& other) : ptr_(other.ptr_), life_(other.life_) {
        if (life_ != nullptr) {
            life_->Hold();
        }
    }
    Weak(Weak&& other) noexcept : ptr_(other.ptr_), life_(other.life_) {
        other.ptr_ = nullptr;
        other.life_ = nullptr;
    }
    Weak& operator=(const Weak& other) {
        if (other.life_ != nullptr) {
            other.life_->Hold();  // first, in case both share the token
        }
        Drop();
        ptr_ = other.ptr_;
        life_ = other.life_;
        return *this;
    }
    Weak& operator=(Weak&& other) noexcept {
        if (this != &other) {
            Drop();
            ptr_ = other.ptr_;
            life_ = other.life_;
            other.ptr_ = nullptr;
            other.life_ = nullptr;
        }
        return *this;
    }
    ~Weak() { Drop(); }

    T* Get() const { return life_ != nullptr && life_->alive ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    // A handle holds a token only while it holds a target, so the token alone answers.
    explicit operator bool() const { return life_ != nullptr && life_->alive; }
    bool operator==(const Weak& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() {
        Drop();
        ptr_ = nullptr;
        life_ = nullptr;
    }

private:
    void Drop() {
        if (life_ != nullptr) {
            life_->Drop();
        }
    }

    T* ptr_ = nullptr;
    LifeToken* life_ = nullptr;
};

}  // namespace engine
