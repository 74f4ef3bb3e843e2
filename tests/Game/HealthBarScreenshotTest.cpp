// Covers: HealthContainerComponent, GraphicsSystem, CameraSystem, UISystem, GameStateSystem.
// The heads-up health bars as a player sees them: the whole game drawn by its renderer on a
// display of the test's own, and the frames read back.
//
// 1. The shipped Golem and a hurt melee enemy placed in front of the camera. With the heads-up
//    display shown, the fill of each bar (the Golem's green, the enemy's red) lies above its
//    object and the objects are drawn; with it hidden through the scripts' hook no bar pixel is
//    left and the objects still show; shown again, the bars are back.
// 2. The level played as a player starts it (the Golem picked on the character page) in the
//    game's own 1280 x 720 window: the hero's bar is big enough to read, its frame as big as
//    its fill, and at a tenth of its health the fill still plainly shows; at the defeat the
//    level's closing line stands large and hides none of the hero's bar and skill icons.
//
// The frames are written beside the test's build output for review.
#include "Core/Messages/Object/AddComponentMessage.h"
#include "Core/Messages/UserInterface/GameStateMessage.h"
#include "Core/Messages/UserInterface/GoToStateMessage.h"
#include "GameState/GameStateSystem.h"
#include "GameState/PageComponent.h"
#include "GameState/UISystem.h"
#include "Graphics/GraphicsSystem.h"
#include "Graphics/System/CameraSystem.h"
#include "Logic/Containers/HealthContainerComponent.h"
#include "Logic/LogicSystem.h"
#include "tests/Graphics/Rendering/SceneRendering.h"
#include "tests/ScriptApi/Support/GameFrameWorld.h"
#include "tests/Support/TempFiles.h"
#include <cstdio>
#include <gtest/gtest.h>

using namespace SceneFile;

namespace
{
// Frames drawn after a change before the one that is read.
constexpr int SettleFrames = 4;
// A bar fill pixel: the Golem's fill is pure green, the enemy's a strong red (210, 40, 30); the
// models, the ability icons and the pages hold nothing this pure.
constexpr int Strong = 195;
constexpr int Weak = 50;
// A bar is a few dozen pixels wide and a few high: this many of its colour are plenty.
constexpr int MinBarPixels = 20;
// The bars' heights over their objects' feet (assets/Objects/HealthBar*.xml), and how far up or
// down from the height's screen point their pixels are looked for.
constexpr f32 GolemBarHeight = 3.0f;
constexpr f32 EnemyBarHeight = 2.5f;
constexpr int BarSlack = 24;
// The characters stand this far ahead of the camera (on the ground) and this far to each side,
// low enough on the screen to stay clear of the main menu's title.
constexpr f32 Ahead = 8.0f;
constexpr f32 Aside = 4.0f;
// How long the blow's health effect lasts (a blow's effect is short and not given back).
constexpr f32 BlowSeconds = 0.1f;
// A drawn object changes at least this many pixels around its place from the empty scene.
constexpr int MinObjectPixels = 50;
constexpr int ChangeThreshold = 24;

// The game's window (assets/Scripts/System/GraphicsSystemScript.lua), where the hero's bar is
// measured.
constexpr int GameWidth = 1280;
constexpr int GameHeight = 720;
// The hero's bar at full health, in pixels: a player reads it at a glance.
constexpr int MinBarWidth = 60;
constexpr int MinBarHeight = 8;
// At a tenth of its health the fill still covers a tenth of such a bar.
constexpr f32 LowHealth = 0.1f;
constexpr int MinLowFillPixels = MinBarWidth * MinBarHeight / 10;
// The frame may differ from the full fill by this many pixels (the edges are filtered).
constexpr int FrameSlack = 2;
// The closing line's letters stand at least this tall, as a page title's do.
constexpr int MinClosingLetters = 36;
// The share of the hero's bar and icon pixels that may differ in number once the closing line
// shows (a dead hero's icons blend a little differently with the ground).
constexpr f32 HudPixelSlack = 0.03f;
// A letter pixel of a page text: white; the sky and the ground hold nothing this light.
constexpr int White = 225;

struct Picture
{
    int width = 0;
    int height = 0;
    std::vector<u08> rgb; // bottom row first

    // The pixel at window coordinates from the top left.
    const u08* At(int x, int yFromTop) const
    {
        return &rgb[(std::size_t(height - 1 - yFromTop) * width + x) * BytesPerPixel];
    }
};

// Pixels from the top left, x in [left, right), y in [top, bottom), inside the picture.
struct Box
{
    int left, top, right, bottom;
};

Box Clip(const Picture& picture, Box box)
{
    return {std::max(box.left, 0), std::max(box.top, 0), std::min(box.right, picture.width),
            std::min(box.bottom, picture.height)};
}

enum class Fill
{
    Green,
    Red
};

bool IsFill(const u08* p, Fill fill)
{
    const int r = p[0], g = p[1], b = p[2];
    return fill == Fill::Green ? (g >= Strong && r <= Weak && b <= Weak)
                               : (r >= Strong && g <= Weak && b <= Weak);
}

int CountFill(const Picture& picture, Box box, Fill fill)
{
    box = Clip(picture, box);
    int count = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            count += IsFill(picture.At(x, y), fill) ? 1 : 0;
    return count;
}

bool Differs(const u08* a, const u08* b)
{
    return std::abs(a[0] - b[0]) > ChangeThreshold || std::abs(a[1] - b[1]) > ChangeThreshold ||
           std::abs(a[2] - b[2]) > ChangeThreshold;
}

int CountChanged(const Picture& before, const Picture& after, Box box)
{
    box = Clip(after, box);
    int count = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            count += Differs(before.At(x, y), after.At(x, y)) ? 1 : 0;
    return count;
}

// The smallest box around every pixel of the fill; empty (right <= left) when there is none.
Box FillBox(const Picture& picture, Fill fill)
{
    Box box{picture.width, picture.height, 0, 0};
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (IsFill(picture.At(x, y), fill))
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                       std::max(box.bottom, y + 1)};
    return box;
}

// The length of the run of pixels that differ between the two pictures through (x, y), along
// the step (dx, dy) both ways; 0 when (x, y) itself does not differ. A single pixel that does not
// differ is bridged when the one after it does: a frame's filtered edge may blend into the
// ground beside its light border.
int RunThrough(const Picture& a, const Picture& b, int x, int y, int dx, int dy)
{
    auto differs = [&](int px, int py)
    {
        return px >= 0 && py >= 0 && px < a.width && py < a.height &&
               Differs(a.At(px, py), b.At(px, py));
    };
    auto reach = [&](int sign)
    {
        int length = 0;
        for (;;)
        {
            const int next = length + 1;
            if (differs(x + sign * next * dx, y + sign * next * dy))
                length = next;
            else if (differs(x + sign * (next + 1) * dx, y + sign * (next + 1) * dy))
                length = next + 1;
            else
                return length;
        }
    };
    return differs(x, y) ? 1 + reach(1) + reach(-1) : 0;
}

bool IsWhite(const u08* p)
{
    return p[0] >= White && p[1] >= White && p[2] >= White;
}

// The smallest box around the pixels white in `after` and not in `before`: the letters of a
// text that came.
Box NewWhiteBox(const Picture& before, const Picture& after)
{
    Box box{after.width, after.height, 0, 0};
    for (int y = 0; y < after.height; ++y)
        for (int x = 0; x < after.width; ++x)
            if (IsWhite(after.At(x, y)) && !IsWhite(before.At(x, y)))
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                       std::max(box.bottom, y + 1)};
    return box;
}

void Save(const Picture& picture, const std::string& path)
{
    Graphics::PngWriter::Description image;
    image.width = static_cast<u32>(picture.width);
    image.height = static_cast<u32>(picture.height);
    image.colorType = Graphics::PngRgb;
    const std::size_t row = std::size_t(picture.width) * BytesPerPixel;
    image.rows.resize(picture.rgb.size());
    for (int y = 0; y < picture.height; ++y)
        std::copy_n(picture.rgb.begin() + static_cast<std::ptrdiff_t>(y * row), row,
                    image.rows.begin() +
                        static_cast<std::ptrdiff_t>((picture.height - 1 - y) * row));
    Graphics::PngWriter::Save(image, path);
}

// The frame drawn after a few more, read back from the window.
Picture Grab(GameFrameWorld& world, int width, int height)
{
    world.Frames(SettleFrames);
    Picture picture;
    picture.width = width;
    picture.height = height;
    picture.rgb.assign(std::size_t(width) * height * BytesPerPixel, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, picture.rgb.data());
    return picture;
}
} // namespace

TEST(HealthBarScreenshot, BarsShowAboveTheirObjectsAndHideWithTheHud)
{
    OwnDisplay display;
    std::string reason;
    if (!display.Start(reason))
        GTEST_SKIP() << reason;
    const std::string log = TempPath("health-bar-log-%%%%%%.txt");
    {
        GameFrameWorld world(log, GameFrameWorld::Display::Drawn);
        ASSERT_TRUE(world.IsDrawing()) << "the game's renderer did not start on the display";
        Engine& engine = world.GetEngine();
        auto* graphics =
            static_cast<Graphics::System::GraphicsSystem*>(engine.GetSystem("GraphicsSystem"));
        auto* cameras = Graphics::System::CameraSystem::Instance();
        ASSERT_NE(cameras, nullptr);
        const int width = graphics->GetWindowWidth();
        const int height = graphics->GetWindowHeight();
        auto grab = [&]() { return Grab(world, width, height); };
        const Picture empty = grab();

        // The two characters, made as a script makes them, then put in front of the camera.
        auto create = [&](const char* archetype)
        {
            const u32 id = Engine::GenerateId();
            engine.SendMessage(new ObjectCreateMessage(0, id, archetype, 0), 0.0f);
            return id;
        };
        const u32 golemId = create("Golem");
        const u32 enemyId = create("CharacterAIMelee");
        world.Frames(1);
        GameObject* golem = engine.GetFactory()->FindObject(golemId);
        GameObject* enemy = engine.GetFactory()->FindObject(enemyId);
        ASSERT_NE(golem, nullptr);
        ASSERT_NE(enemy, nullptr);
        Graphics::CameraComponent& camera = *cameras->GetActiveCamera();
        auto place = [&](GameObject* object, f32 aside)
        {
            const Math::Vector4 flat = Math::Vector4(camera.look.x, 0.0f, camera.look.z, 0.0f);
            const Math::Point4 eye = camera.GetEye();
            Math::Point4 at = Math::Point4(eye + flat * (Ahead / std::max(flat.Length(), 0.01f)) +
                                           camera.right * aside);
            at.y = 0.0f;
            object->GetComponent<TransformComponent>()->position = at;
            return at;
        };
        // Hurt the enemy as a blow does: a health effect of half its health handed to it in a
        // component message. Its bar shows once it is below full health.
        auto* health = enemy->GetComponent<Logic::HealthContainerComponent>();
        ASSERT_NE(health, nullptr);
        GameObjectComponent* blow = Logic::System::LogicSystem::MakeEffect(
            "HealthEffectComponent", BlowSeconds, 0.5f * health->GetCurrentStorage(), false);
        ASSERT_NE(blow, nullptr);
        engine.SendMessage(new AddComponentMessage(0, blow, enemyId, 0), 0.0f);
        world.Frames(1);
        ASSERT_LT(health->GetFraction(), 1.0f) << "the blow took health";
        ASSERT_GT(health->GetFraction(), 0.0f) << "the enemy lives";

        struct Seen
        {
            GameObject* object;
            Fill fill;
            f32 barHeight;
            const char* name;
        };
        const Seen seen[] = {{golem, Fill::Green, GolemBarHeight, "the Golem"},
                             {enemy, Fill::Red, EnemyBarHeight, "the enemy"}};
        auto check = [&](const Picture& picture, bool barsShown)
        {
            for (const Seen& s : seen)
            {
                const Math::Point4 at = s.object->GetComponent<TransformComponent>()->position;
                const Math::Vector2 screen = cameras->WorldToScreen(at);
                const int x = static_cast<int>(screen.x);
                const int y = static_cast<int>(screen.y);
                ASSERT_TRUE(x > 0 && x < width && y > 0 && y < height) << s.name << " in view";
                const int half = width / 10;
                const Box around{x - half, y - height / 3, x + half, y + height / 20};
                EXPECT_GE(CountChanged(empty, picture, around), MinObjectPixels)
                    << s.name << " is drawn";
                const Math::Vector2 barScreen = cameras->WorldToScreen(
                    Math::Point4(at + Math::Vector4(0.0f, s.barHeight, 0.0f, 0.0f)));
                const int barY = static_cast<int>(barScreen.y);
                ASSERT_LT(barY + BarSlack, y) << s.name << "'s bar is looked for above it";
                const Box above{x - half, barY - BarSlack, x + half, barY + BarSlack};
                const int bar = CountFill(picture, above, s.fill);
                if (barsShown)
                    EXPECT_GE(bar, MinBarPixels) << s.name << "'s bar above it";
                else
                    EXPECT_EQ(bar, 0) << s.name << "'s bar with the heads-up display hidden";
            }
        };

        place(golem, -Aside);
        place(enemy, Aside);
        const Picture shown = grab();
        Save(shown, QUILL_SCREENSHOT_DIR "/HealthBarsShown.png");
        check(shown, true);

        Graphics::System::GraphicsSystem::Instance()->HideHud();
        place(golem, -Aside);
        place(enemy, Aside);
        const Picture hidden = grab();
        Save(hidden, QUILL_SCREENSHOT_DIR "/HealthBarsHidden.png");
        check(hidden, false);
        const Box whole{0, 0, width, height};
        EXPECT_EQ(CountFill(hidden, whole, Fill::Green), 0) << "no Golem's bar on the screen";
        EXPECT_EQ(CountFill(hidden, whole, Fill::Red), 0) << "no enemy's bar on the screen";

        Graphics::System::GraphicsSystem::Instance()->ShowHud();
        place(golem, -Aside);
        place(enemy, Aside);
        const Picture again = grab();
        check(again, true);
    }
    std::remove(log.c_str());
}

TEST(HealthBarScreenshot, HeroBarReadsAtATenthAndTheClosingLineHidesNoIcon)
{
    OwnDisplay display;
    std::string reason;
    if (!display.Start(reason))
        GTEST_SKIP() << reason;
    const std::string log = TempPath("hero-bar-log-%%%%%%.txt");
    {
        GameFrameWorld world(log, GameFrameWorld::Display::Drawn);
        ASSERT_TRUE(world.IsDrawing()) << "the game's renderer did not start on the display";
        Engine& engine = world.GetEngine();
        auto* graphics = Graphics::System::GraphicsSystem::Instance();
        auto* ui = GameState::System::UISystem::Instance();
        ASSERT_NE(ui, nullptr);
        const int width = graphics->GetWindowWidth();
        const int height = graphics->GetWindowHeight();
        ASSERT_EQ(width, GameWidth) << "the game's window";
        ASSERT_EQ(height, GameHeight) << "the game's window";
        const Box whole{0, 0, width, height};
        // Pauses or resumes the game as the pause page does: the world stands still, and the
        // display is still drawn.
        auto pause = [&](bool paused)
        {
            engine.SendMessage(new GameStateMessage(0, paused ? GSM_PAUSE : GSM_RESUME, 0), 0.0f);
            world.Frames(1);
            ASSERT_EQ(GameState::System::GameStateSystem::Instance()->IsPaused(), paused);
        };

        // Into the level, and the Golem picked on its character page with the mouse: the
        // heads-up display shows and the camera frames the hero.
        engine.SendMessage(new GoToStateMessage(0, "Level1", 0), 0.0f);
        world.Frames(SettleFrames);
        ASSERT_EQ(ui->GetCurrentPageName(), "CharacterSelect");
        ASSERT_TRUE(ui->GetCurrentPage()->CallScript("PickGolem", 0));
        world.Frames(SettleFrames);
        ASSERT_EQ(ui->GetCurrentPageName(), "HUD");
        const std::vector<u32> players = Logic::System::LogicSystem::PlayerObjectIds();
        ASSERT_EQ(players.size(), 1u) << "the Golem plays";
        GameObject* hero = engine.GetFactory()->FindObject(players[0]);
        ASSERT_NE(hero, nullptr);
        auto* health = hero->GetComponent<Logic::HealthContainerComponent>();
        ASSERT_NE(health, nullptr);

        // At full health the fill covers the whole bar.
        const Picture full = Grab(world, width, height);
        Save(full, QUILL_SCREENSHOT_DIR "/HeroBarFull.png");
        const Box bar = FillBox(full, Fill::Green);
        const int barWidth = bar.right - bar.left;
        const int barHeight = bar.bottom - bar.top;
        ASSERT_GT(barWidth, 0) << "the hero's bar shows";
        EXPECT_GE(barWidth, MinBarWidth)
            << "the hero's bar is " << barWidth << " x " << barHeight << " pixels";
        EXPECT_GE(barHeight, MinBarHeight)
            << "the hero's bar is " << barWidth << " x " << barHeight << " pixels";

        // At a tenth of its health, with the game paused so that the world stands still: the
        // frames with and without the heads-up display then differ by the bar and the icons.
        health->Add(LowHealth * health->GetMaximumStorage() - health->GetCurrentStorage());
        pause(true);
        const Picture low = Grab(world, width, height);
        graphics->HideHud();
        const Picture lowHidden = Grab(world, width, height);
        graphics->ShowHud();
        Save(low, QUILL_SCREENSHOT_DIR "/HeroBarTenth.png");
        const int lowFill = CountFill(low, whole, Fill::Green);
        EXPECT_GE(lowFill, MinLowFillPixels)
            << "at a tenth of its health the hero's fill is " << lowFill << " pixels";
        // The frame, where the fill has drained: along the bar's middle row, and down the
        // column three quarters across it (clear of a fill that shrinks to either side or to
        // the middle).
        const int middleRow = (bar.top + bar.bottom) / 2;
        const int frameWidth =
            RunThrough(low, lowHidden, (bar.left + bar.right) / 2, middleRow, 1, 0);
        const int frameHeight =
            RunThrough(low, lowHidden, bar.left + barWidth * 3 / 4, middleRow, 0, 1);
        EXPECT_NEAR(frameWidth, barWidth, FrameSlack) << "the frame is as wide as the full fill";
        EXPECT_NEAR(frameHeight, barHeight, FrameSlack) << "the frame is as tall as the full fill";
        const int hudBefore = CountChanged(low, lowHidden, whole);
        ASSERT_GT(hudBefore, 0) << "the bar and the icons show";
        pause(false);

        // The hero falls: the level's defeat shows its closing line. Still again, the frames with
        // and without the heads-up display show how much of the bar and the icons is left.
        health->Add(-health->GetCurrentStorage());
        world.Frames(SettleFrames);
        pause(true);
        const Picture end = Grab(world, width, height);
        graphics->HideHud();
        const Picture endHidden = Grab(world, width, height);
        graphics->ShowHud();
        pause(false);
        Save(end, QUILL_SCREENSHOT_DIR "/ClosingLine.png");
        EXPECT_NE(ReadFile(log).find("Level1: Defeat"), std::string::npos) << "the defeat";
        const int hudAfter = CountChanged(end, endHidden, whole);
        EXPECT_GE(static_cast<f32>(hudAfter), (1.0f - HudPixelSlack) * static_cast<f32>(hudBefore))
            << "the closing line hides part of the hero's bar and icons: " << hudAfter << " of "
            << hudBefore << " pixels show";
        const Box line = NewWhiteBox(lowHidden, endHidden);
        ASSERT_GT(line.right, line.left) << "the closing line shows";
        EXPECT_GE(line.bottom - line.top, MinClosingLetters)
            << "the closing line's letters stand " << line.bottom - line.top << " pixels tall";
    }
    std::remove(log.c_str());
}
