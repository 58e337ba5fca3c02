#pragma once

namespace engine {
class Engine;
}

/// The prefab of one brush-stroke stamp (a soft oval on the paint layer's object layer).
inline constexpr const char* kBrushStampPrefab = "BrushStamp";

/// Registers the tooth-brushing level "刷牙游戏" and the stamp prefab it spawns from.
///
/// Two stages: "挤牙膏" (the bathroom counter: the tube "牙膏" with its two figures, the OK button, the
/// brush lying with its three paste blobs) and "口腔舞台" (hidden at first: the face, the mouth "口腔" with
/// its figure, the tweezers' stage "夹菜渣", the stroke drawer "画笔相机" whose paint layer keeps the strokes
/// over the teeth, the brushing stage "刷牙/刷牙", the stains "牙渍" and the sparkles; the cup on the tool
/// tray). Then the manager "刷牙管理", the hints, the progress bar and the level frame.
void RegisterBrushTeethScene(engine::Engine& engine);
