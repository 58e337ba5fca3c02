/*
 * Assembles the common parts of a scene from engine objects and components, keeping no state
 * between calls. World helpers create an object, place it and give it a renderer. UI helpers hang
 * a child with a rect transform under the parent they are given, so a caller makes the canvas
 * first and then fills it. Most return a reference to what they made, so the caller can go on to
 * adjust it or attach further components. Larger helpers build on smaller ones: image buttons and
 * toggles both start as a plain image.
 */
#include "scenes/SceneKit.h"

#include "engine/core/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/audio/VoiceManager.h"
#include "game/localisation/VoiceCaptions.h"
#include "scenes/prefabs/ExitGameDialog.h"
#include "scenes/prefabs/MoreGamesPopups.h"

// The caption object takes its name from the component's own constant, so code that refers to the
// object by that constant keeps matching it.
void AddGameServices(engine::Scene& scene, Language language) {
    scene.CreateObject("VoiceManager").AddComponent<VoiceManager>();
    scene.CreateObject(VoiceCaptions::kName).AddComponent<VoiceCaptions>();
    scene.CreateObject("LanguageMgr").AddComponent<LanguageMgr>().CurrentLanguage = language;
    AddExitGameDialog(scene);
    AddMoreGamesTimer(scene);
}

engine::GameObject& AddMainCamera(engine::Scene& scene, float orthographicSize) {
    engine::GameObject& cam = scene.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({0, 0, -10});
    cam.AddComponent<engine::Camera>().orthographicSize = orthographicSize;
    return cam;
}

// The pivot belongs to the sprite and not to the renderer, so it is set before the picture is
// moved into the component.
engine::SpriteRenderer& AddSprite(engine::GameObject& obj, const std::string& sprite, int order,
                                  engine::Vec2 pivot) {
    engine::Sprite picture{sprite};
    picture.pivot = pivot;
    auto& r = obj.AddComponent<engine::SpriteRenderer>(std::move(picture));
    r.sortingOrder = order;
    return r;
}

namespace {
// Shared end of the two overloads below, which differ only in who creates the object. The position
// is set in world space after the object has its parent, so a parent's offset does not shift the
// sprite.
engine::GameObject& PlaceSprite(engine::GameObject& obj, const std::string& sprite, engine::Vec3 position,
                                int order) {
    obj.transform().SetPosition(position);
    AddSprite(obj, sprite, order);
    return obj;
}
}  // namespace

engine::GameObject& AddSprite(engine::GameObject& parent, std::string name, const std::string& sprite,
                              engine::Vec3 position, int order) {
    return PlaceSprite(parent.CreateChild(std::move(name)), sprite, position, order);
}

engine::GameObject& AddSprite(engine::Scene& scene, std::string name, const std::string& sprite,
                              engine::Vec3 position, int order) {
    return PlaceSprite(scene.CreateObject(std::move(name)), sprite, position, order);
}

engine::GameObject& AddBackground(engine::Scene& scene, const std::string& sprite) {
    engine::GameObject& bg = scene.CreateObject("背景");
    auto& r = AddSprite(bg, sprite, -100);
    // Backgrounds are drawn 1920 x 1080 px; a landscape view is about 17.8 x 10 units.
    r.size = {17.8f, 10.0f};
    return bg;
}

// The scaler's match value is 1 for height and 0 for width: 1920 x 1080 gives 1, 1080 x 1920 gives
// 0, and a square reference counts as portrait. The choice depends on the reference passed in, not
// on the current screen.
void MakeCanvas(engine::GameObject& obj, int sortOrder, engine::Vec2 reference) {
    engine::RectTransform::Of(obj);
    auto& scaler = obj.AddComponent<engine::CanvasScaler>();
    scaler.referenceResolution = reference;
    scaler.matchWidthOrHeight = reference.x > reference.y ? 1.0f : 0.0f;
    obj.AddComponent<engine::Canvas>().sortOrder = sortOrder;
}

engine::GameObject& AddCanvas(engine::Scene& scene, std::string name, int sortOrder, engine::Vec2 reference) {
    engine::GameObject& obj = scene.CreateObject(std::move(name));
    MakeCanvas(obj, sortOrder, reference);
    return obj;
}

engine::Text& AddLabel(engine::GameObject& parent, std::string name, std::string text, float fontSize,
                       engine::Vec2 position, engine::Vec2 size, engine::Color color) {
    engine::RectTransform& rt = engine::CreateUIChild(parent, std::move(name));
    rt.SetAnchoredPosition(position);
    rt.SetSizeDelta(size);
    auto& label = rt.gameObject().AddComponent<engine::Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.SetColor(color);
    return label;
}

// The caption scales with the button: the default 420 x 150 gives a font size of 54 and a text box
// of 380 x 130, raised by 4 units. A size of 40 x 20 or less would leave the text no room.
engine::Button& AddButton(engine::GameObject& parent, std::string name, std::string caption,
                          engine::Vec2 position, std::function<void()> onClick, engine::Vec2 size) {
    engine::RectTransform& rt = engine::CreateUIChild(parent, std::move(name));
    rt.SetAnchoredPosition(position);
    rt.SetSizeDelta(size);
    rt.gameObject().AddComponent<engine::Image>(engine::Sprite{"Sprite/UI/按钮"});
    auto& button = rt.gameObject().AddComponent<engine::Button>();
    // An empty function would throw when called, so it is never added; the caller can still add a
    // listener to the returned button.
    if (onClick) {
        button.onClick.Add(std::move(onClick));
    }
    AddLabel(rt.gameObject(), "Text", std::move(caption), size.y * 0.36f, {0, 4},
             size - engine::Vec2{40, 20});
    return button;
}

// The scale goes on the transform, not on the size, so children added to the image are scaled with
// it.
engine::Image& AddImage(engine::GameObject& parent, std::string name, const std::string& sprite,
                        engine::Vec2 position, float scale) {
    engine::RectTransform& rt = engine::CreateUIChild(parent, std::move(name));
    rt.SetAnchoredPosition(position);
    rt.transform().SetLocalScale({scale, scale, 1});
    auto& image = rt.gameObject().AddComponent<engine::Image>(engine::Sprite{sprite});
    // Without a picture there is no native size to take, so the rect keeps its size until whoever
    // fills the image sets one.
    if (!sprite.empty()) {
        image.SetNativeSize();
    }
    return image;
}

// The rect follows the parent's edges instead of the picture's own size, so a picture of other
// proportions may be distorted.
engine::Image& AddCover(engine::GameObject& parent, std::string name, const std::string& sprite) {
    engine::RectTransform& rt = engine::CreateUIChild(parent, std::move(name));
    rt.StretchToParent();
    return rt.gameObject().AddComponent<engine::Image>(engine::Sprite{sprite});
}

engine::Button& AddImageButton(engine::GameObject& parent, std::string name, const std::string& sprite,
                               engine::Vec2 position, std::function<void()> onClick, float scale) {
    engine::Image& image = AddImage(parent, std::move(name), sprite, position, scale);
    auto& button = image.gameObject().AddComponent<engine::Button>();
    if (onClick) {
        button.onClick.Add(std::move(onClick));
    }
    return button;
}

// The check picture is a child stretched over the background, so it inherits that image's size and
// scale, and position and scale are given only once.
engine::Toggle& AddImageToggle(engine::GameObject& parent, std::string name, const std::string& offSprite,
                               const std::string& onSprite, engine::Vec2 position, float scale) {
    engine::Image& background = AddImage(parent, std::move(name), offSprite, position, scale);
    engine::RectTransform& check = engine::CreateUIChild(background.gameObject(), "Checkmark");
    check.StretchToParent();
    auto& graphic = check.gameObject().AddComponent<engine::Image>(engine::Sprite{onSprite});
    // The check picture covers the whole background; it must not catch the taps meant for the
    // toggle beneath it.
    graphic.raycastTarget = false;
    auto& toggle = background.gameObject().AddComponent<engine::Toggle>();
    toggle.graphic = &graphic;
    return toggle;
}

// Copies the look into a new system, so later changes to `look` have no effect on it. Settings the
// look does not hold, such as bursts or looping, keep the component's defaults and can be changed
// through the returned reference.
engine::ParticleSystem& AddParticles(engine::GameObject& obj, const ParticleLook& look) {
    auto& ps = obj.AddComponent<engine::ParticleSystem>();
    ps.sprite = engine::Sprite{look.sprite};
    ps.rate = look.rate;
    ps.startLifetime = look.lifetime;
    ps.startSpeed = look.speed;
    ps.startSize = look.size;
    ps.direction = look.direction;
    ps.spread = look.spread;
    ps.startColor = look.color;
    ps.sortingOrder = look.order;
    ps.gravity = look.gravity;
    ps.playOnAwake = look.playOnAwake;
    ps.fadeOut = true;
    return ps;
}
