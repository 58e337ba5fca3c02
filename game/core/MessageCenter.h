#pragma once

#include <cassert>
#include <functional>
#include <string_view>
#include <type_traits>

#include "game/core/MessageEntity.h"
#include "game/core/MessageKeys.h"

/// A message handler: one method of one receiver, called with the payload of a dispatch (null when the
/// message carries none). Two handlers are equal when they name the same receiver and the same method, so a
/// handler made afresh at removal time matches the one made at registration time. Small and trivially
/// copyable; binding allocates nothing. The handler does not own its receiver.
class DelMessageDelivery {
    // The class that declares a member function pointer's method.
    template <class T>
    struct MemberClass;
    template <class M, class C>
    struct MemberClass<M C::*> {
        using Type = C;
    };

public:
    /// Binds `Method`, a member function of some class C taking `const MessageEntity*`, to `receiver`.
    /// Usage: `DelMessageDelivery::Bind<&CountDown::OnCleanShot>(this)`.
    template <auto Method>
    static DelMessageDelivery Bind(typename MemberClass<decltype(Method)>::Type* receiver) {
        static_assert(std::is_invocable_v<decltype(Method), decltype(receiver), const MessageEntity*>,
                      "a handler method takes (const MessageEntity*)");
        assert(receiver != nullptr);
        return DelMessageDelivery(receiver, &MemberThunk<Method>, &Tag<Method>);
    }

    /// Binds a free function taking `const MessageEntity*`, with no receiver; for tools and tests.
    template <auto Function>
    static DelMessageDelivery Bind() {
        static_assert(!std::is_member_function_pointer_v<decltype(Function)>, "a method needs its receiver");
        static_assert(std::is_invocable_v<decltype(Function), const MessageEntity*>,
                      "a handler function takes (const MessageEntity*)");
        return DelMessageDelivery(nullptr, &FreeThunk<Function>, &Tag<Function>);
    }

    void operator()(const MessageEntity* msgEntity) const { thunk_(receiver_, msgEntity); }

    bool operator==(const DelMessageDelivery&) const = default;

private:
    using Thunk = void (*)(void* receiver, const MessageEntity* msgEntity);

    template <auto Method>
    static void MemberThunk(void* receiver, const MessageEntity* msgEntity) {
        using Receiver = typename MemberClass<decltype(Method)>::Type;
        std::invoke(Method, static_cast<Receiver*>(receiver), msgEntity);
    }

    template <auto Function>
    static void FreeThunk(void*, const MessageEntity* msgEntity) {
        std::invoke(Function, msgEntity);
    }

    // One distinct object per bound method. Equality compares it besides the thunk so that a linker folding
    // identical thunk bodies cannot make two methods compare equal.
    template <auto F>
    static constexpr char Tag = 0;

    DelMessageDelivery(void* receiver, Thunk thunk, const void* tag)
        : receiver_(receiver), thunk_(thunk), tag_(tag) {}

    void* receiver_;
    Thunk thunk_;
    const void* tag_;
};

/// The process-wide, string-keyed message bus. A dispatch runs every handler registered for its key, in
/// registration order, on the sender's stack, before it returns; nothing is queued. Keys compare as exact,
/// case-sensitive strings. Main thread only.
///
/// A handler may add, remove, clear or dispatch. Such changes do not alter the list a running dispatch walks:
/// a handler removed (or cleared) meanwhile still runs if it comes later in that list, one added meanwhile
/// first runs on the next dispatch of its key, and a nested dispatch finishes before the outer one moves on.
/// So a receiver must stay alive until every dispatch that has already taken its handler returns; components
/// are safe because the engine destroys them after the frame, not inside a callback.
///
/// An exception thrown by a handler stops its dispatch (the handlers after it do not run) and reaches the
/// sender.
class MessageCenter {
public:
    MessageCenter() = delete;

    /// Appends `handler` to the key's list, creating the key's entry first if absent. No duplicate check: a
    /// handler added twice runs twice per dispatch.
    static void AddMsgListener(MsgKey messageType, DelMessageDelivery handler);

    /// Removes the last handler equal to `handler` from the key's list, if any. The key stays registered even
    /// when its list becomes empty.
    static void RemoveMsgListener(MsgKey messageType, DelMessageDelivery handler);

    /// Runs every handler of the key with `msgEntity` (null = no payload). An empty key, an unknown key or a
    /// key without handlers is dropped silently. Allocates nothing.
    static void DispatchMessage(MsgKey messageType, const MessageEntity* msgEntity);
    static void DispatchMessage(MsgKey messageType, const MessageEntity& msgEntity) {
        DispatchMessage(messageType, &msgEntity);
    }

    /// Removes every key and every handler, those of objects kept across scene loads included.
    static void ClearMsgListener();
};
