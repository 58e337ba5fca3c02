#pragma once

/// Whether the touches are on UI controls, so that a game field can ignore taps meant for buttons.
class CheckClickUIObj {
public:
    CheckClickUIObj() = delete;

    /// True when the first touch is over a UI control and so is the second. With the first finger on a
    /// control and no second finger down the answer is also true: a tap on a button never also acts on the
    /// scene. No touch at all is false.
    static bool CheckIsClickUIObj();
    /// True when a UI graphic of `UIObjectMask::Instance`'s canvas lies under the pointer.
    static bool CheckGuiRaycastObjects();
};
