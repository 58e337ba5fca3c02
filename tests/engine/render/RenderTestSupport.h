/*
 * Gives the render tests a known world to draw and a way to read the result back. TempAssets
 * writes small pictures into a folder private to the running test, ConfigFor points an engine at
 * that folder, and RenderFixture builds the engine, a scene, a camera and a headless renderer on
 * top. A test then adds sprites with AddSprite, asks the renderer for a frame and compares Pixel
 * results with the named colours, exactly or through Near where blending rounds.
 */
#pragma once

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace rendertest {

namespace fs = std::filesystem;
using engine::Rgba8;

inline constexpr Rgba8 kBlack{0, 0, 0, 255};
inline constexpr Rgba8 kRed{255, 0, 0, 255};
inline constexpr Rgba8 kGreen{0, 255, 0, 255};
inline constexpr Rgba8 kBlue{0, 0, 255, 255};
inline constexpr Rgba8 kWhite{255, 255, 255, 255};

/// Paints every pixel of an RGBA32 surface.
inline void FillRgba(SDL_Surface* s, const std::function<Rgba8(int x, int y)>& colour) {
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            const Rgba8 c = colour(x, y);
            // Rows are stepped by pitch, which may be larger than 4 bytes times the width because
            // of row padding. RGBA32 means the bytes lie in the order r, g, b, a on either byte
            // order.
            auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
}

// Makes missing parent folders first, so callers can name nested files. It must return void
// because the ASSERT macros leave by a plain return; a failure ends this helper but not the test
// that called it.
inline void WritePng(const fs::path& file, int w, int h, const std::function<Rgba8(int x, int y)>& colour) {
    fs::create_directories(file.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    FillRgba(s, colour);
    ASSERT_EQ(IMG_SavePNG(s, file.string().c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

/// A folder of small test pictures, removed at the end.
class TempAssets {
public:
    TempAssets() {
        // There is test info only while a test runs, so this object has to be made inside a test
        // or its fixture.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        // Parameterised tests have slashes in their names, which would otherwise turn into
        // subfolders.
        std::replace(name.begin(), name.end(), '/', '_');
        // The process id keeps test processes running in parallel out of each other's folders.
        dir_ = fs::temp_directory_path() / ("ht-render-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        auto solid = [](Rgba8 c) { return [c](int, int) { return c; }; };
        WritePng(dir_ / "Solid/white.png", 10, 10, solid(kWhite));
        WritePng(dir_ / "Solid/red.png", 10, 10, solid(kRed));
        WritePng(dir_ / "Solid/blue.png", 10, 10, solid(kBlue));
        // Quadrants as the image is stored (top row first): red | green over blue | white.
        WritePng(dir_ / "Quad.png", 10, 10, [](int x, int y) {
            if (y < 5) {
                return x < 5 ? kRed : kGreen;
            }
            return x < 5 ? kBlue : kWhite;
        });
        fs::create_directories(dir_ / "Art");
        // The drawing is taken from the data folder beside this header, so the source tree must be
        // there at run time.
        fs::copy_file(fs::path(__FILE__).parent_path() / "data/halves.svg", dir_ / "Art/halves.svg");
    }
    ~TempAssets() {
        std::error_code ec;
        // The error_code overload is used because an exception leaving a destructor would end the
        // process.
        fs::remove_all(dir_, ec);
    }
    const fs::path& dir() const { return dir_; }

private:
    fs::path dir_;
};

inline engine::EngineConfig ConfigFor(const fs::path& assets) {
    engine::EngineConfig c;
    c.assetDir = assets;
    return c;
}

/// An engine with a 200 x 100 screen and a main camera at the origin: 10 screen pixels per world unit,
/// so a 10 x 10 picture at 10 pixels per unit covers exactly 10 x 10 screen pixels. The world origin is
/// at screen (100, 50). The background is black.
class RenderFixture : public ::testing::Test {
protected:
    RenderFixture() : engine_(ConfigFor(assets_.dir())) {
        engine_.screen().SetSize(200, 100);
        engine_.RegisterScene("Test", [](engine::Scene&) {});
        engine_.LoadSceneNow("Test");
        engine::GameObject& cam = engine_.CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.transform().SetPosition({0, 0, -10});
        camera_ = &cam.AddComponent<engine::Camera>();
        renderer_ = engine::Renderer::CreateHeadless(engine_);
        renderer_->SetClearColor(engine::Color::Black());
    }
    // The renderer is built on a reference to the engine, so it goes first.
    ~RenderFixture() override { renderer_.reset(); }

    /// A sprite of a test picture at 10 pixels per unit.
    engine::SpriteRenderer& AddSprite(const std::string& name, const std::string& texture,
                                      engine::Vec3 at = {}, engine::GameObject* parent = nullptr) {
        // With a parent, the position given is relative to that parent. The engine owns the
        // object; the returned reference is good until the object is destroyed.
        engine::GameObject& g = parent != nullptr ? parent->CreateChild(name) : engine_.CreateObject(name);
        g.transform().SetLocalPosition(at);
        auto& sr = g.AddComponent<engine::SpriteRenderer>();
        sr.sprite.texture = texture;
        sr.sprite.pixelsPerUnit = 10;
        return sr;
    }
    Rgba8 Pixel(int x, int y) { return renderer_->ReadPixel(x, y); }

    // Declaration order matters: engine_ is constructed from the folder that assets_ makes, and
    // destruction runs the other way round.
    TempAssets assets_;
    engine::Engine engine_;
    engine::Camera* camera_ = nullptr;
    std::unique_ptr<engine::Renderer> renderer_;
};

// Compares colour channels and leaves alpha out.
inline bool Near(Rgba8 a, Rgba8 b, int tolerance = 2) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

}  // namespace rendertest

namespace engine {
// It has to live in the namespace of Rgba8 for GoogleTest to find it by argument lookup.
inline void PrintTo(const Rgba8& c, std::ostream* os) {
    *os << "rgba(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}
}  // namespace engine
