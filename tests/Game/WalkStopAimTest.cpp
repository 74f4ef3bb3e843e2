// Covers: SimpleControllerComponent, StanceComponent, ForceMoveComponent.
// The keyboard player walks, stops and aims as a player does, in the whole game run headless:
// the keys and the mouse go in through the window layer, the Golem walks under the arena camera
// (which follows it) and its punch starts where it faces. A body no longer pushed drifts for
// seconds; the drift must neither keep the Golem facing the way it walked nor turn it away from
// the pointer it was turned to.
#include "Core/Components/TransformComponent.h"
#include "Core/Objects/GameFactory.h"
#include "Core/Objects/GameObject.h"
#include "Core/System/InputSystem.h"
#include "Graphics/System/CameraSystem.h"
#include "Platform/WindowLayer.h"
#include "Scripting/LuaComponent.h"
#include "tests/ScriptApi/Support/GameFrameWorld.h"
#include "tests/Support/TempFiles.h"
#include <GLFW/glfw3.h>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace
{
using Graphics::System::CameraSystem;

const char* const PunchName = "GolemTitansFist";
// What the character-select page does when the mouse picks the Golem: the heads-up page, the
// arena camera following the character, the character as the keyboard's player. The level
// state never starts, so no wave comes.
const char* const BeginScript = R"(
GameState.ChangePage("HUD")
local camera = Engine.CreateObject(0, "ArenaCamera")
Camera.SwitchTo(0, camera)
hero = Engine.CreateObject(0, "Golem")
Logic.SetControllerID(0, hero, 0, 0)
Camera.MountMessage(0, camera, hero)
)";
// The pointer stands this far to the hero's right on the screen.
constexpr f32 PointerOffset = 260.0f;
// Mouse events that take the cursor anywhere in the window.
constexpr int PointerSteps = 4;
// The hero faces the pointer when the angle between the two is below about 18 degrees.
constexpr f32 FacingCosine = 0.95f;

int FramesOf(f32 seconds)
{
    return static_cast<int>(std::lround(seconds / GameFrameWorld::FrameSeconds));
}

Math::Vector4 Flat(const Math::Vector4& v)
{
    Math::Vector4 flat(v.x, 0.0f, v.z, 0.0f);
    flat.Normalize();
    return flat;
}

class WalkStopAim : public testing::Test
{
protected:
    void SetUp() override
    {
        world = std::make_unique<GameFrameWorld>(log);
        // The input system takes the window's events once a window reports its size, which no
        // window does headless: the events the test feeds the window layer take the same way.
        Core::System::InputSystem::Instance()->InstallCallbacks();
        script = Scripting::LuaComponent::Create();
        ASSERT_TRUE(script->LoadText("Begin", BeginScript, std::strlen(BeginScript)));
        s32 id = 0;
        ASSERT_TRUE(script->GetGlobalInt("hero", id));
        world->Frames(FramesOf(0.5f));
        hero = world->GetEngine().GetFactory()->FindObject(static_cast<u32>(id));
        ASSERT_NE(hero, nullptr);
        transform = hero->GetComponent<TransformComponent>();
        cameras = CameraSystem::Instance();
        ASSERT_NE(transform, nullptr);
        ASSERT_NE(cameras, nullptr);
    }
    void TearDown() override
    {
        Scripting::LuaComponent::Destroy(script);
        world.reset();
        std::remove(log.c_str());
    }

    Math::Vector2 HeroOnScreen() { return cameras->WorldToScreen(transform->GetPosition()); }
    // The pointer to the right of the hero as the screen shows it now. One mouse event moves
    // the game's cursor by half the window at most, so the pointer gets there in steps.
    void PointRightOfHero()
    {
        const Math::Vector2 screen = HeroOnScreen();
        const Math::Vector2 target(screen.x + PointerOffset, screen.y);
        for (int step = 0; step < PointerSteps; ++step)
        {
            const Math::Vector2 cursor = Core::System::InputSystem::GetCursorPosition();
            if (std::fabs(cursor.x - target.x) < 1.0f && std::fabs(cursor.y - target.y) < 1.0f)
                return;
            layer().OnCursorPosition(target.x, target.y);
            world->Frames(1);
        }
        ADD_FAILURE() << "the cursor did not reach " << target.x << ", " << target.y;
    }
    void Tap(int key)
    {
        layer().OnKey(key, GLFW_PRESS);
        world->Frames(2);
        layer().OnKey(key, GLFW_RELEASE);
        world->Frames(1);
    }
    void Walk(int key, f32 seconds)
    {
        layer().OnKey(key, GLFW_PRESS);
        world->Frames(FramesOf(seconds));
        layer().OnKey(key, GLFW_RELEASE);
    }
    // The cosine between where the hero faces and the way to the pointer's ground point.
    f32 FacingOfPointer()
    {
        Math::Point4 ground;
        if (!cameras->GetGroundPoint(Core::System::InputSystem::GetCursorPosition(), ground))
            return -1.0f;
        const Math::Vector4 facing =
            Flat(transform->GetOrientation().Rotate(Math::Vector4(0.0f, 0.0f, 1.0f, 0.0f)));
        return facing.Dot(Flat(ground - transform->GetPosition()));
    }
    // Selects the punch (1) and fires it (left button); the punch's screen position less the
    // hero's, x to the right, once the punch is there.
    Math::Vector2 Punch()
    {
        const u32 before = Engine::GetLastId();
        Tap(GLFW_KEY_1);
        layer().OnMouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS);
        world->Frames(2);
        layer().OnMouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE);
        world->Frames(1);
        GameFactory* factory = world->GetEngine().GetFactory();
        for (u32 id = before + 1; id <= Engine::GetLastId(); ++id)
        {
            const GameObject* punch = factory->FindObject(id);
            const auto* place = punch != nullptr && punch->GetName() == PunchName
                                    ? punch->GetComponent<TransformComponent>()
                                    : nullptr;
            if (place != nullptr)
            {
                const Math::Vector2 at = cameras->WorldToScreen(place->GetPosition());
                const Math::Vector2 from = HeroOnScreen();
                return Math::Vector2(at.x - from.x, at.y - from.y);
            }
        }
        ADD_FAILURE() << "no " << PunchName << " was made";
        return Math::Vector2(0.0f, 0.0f);
    }
    static Platform::WindowLayer& layer() { return Platform::GetWindowLayer(); }

    const std::string log = TempPath("walk-stop-aim-%%%%%%.txt");
    std::unique_ptr<GameFrameWorld> world;
    Scripting::LuaComponent* script = nullptr;
    GameObject* hero = nullptr;
    TransformComponent* transform = nullptr;
    CameraSystem* cameras = nullptr;
};
} // namespace

// The pointer moved during the drift turns the hero, and the drift does not turn it back.
TEST_F(WalkStopAim, APointerMovedAfterAWalkAimsThePunch)
{
    PointRightOfHero();
    Walk(GLFW_KEY_LEFT, 1.2f);
    world->Frames(FramesOf(0.2f));
    PointRightOfHero();
    world->Frames(FramesOf(0.3f));
    EXPECT_GT(FacingOfPointer(), FacingCosine);
    EXPECT_GT(Punch().x, 0.0f) << "the punch starts left of the hero: it faces the way it walked";
}

// Walking faces the way the keys walk; once they let go the hero faces the pointer within a
// quarter of a second, with the mouse left where it was before the walk.
TEST_F(WalkStopAim, AHeroThatStopsFacesThePointerWithoutTheMouseMoving)
{
    PointRightOfHero();
    layer().OnKey(GLFW_KEY_LEFT, GLFW_PRESS);
    world->Frames(FramesOf(1.2f));
    EXPECT_LT(FacingOfPointer(), -FacingCosine) << "walking left, the hero faces left";
    layer().OnKey(GLFW_KEY_LEFT, GLFW_RELEASE);
    world->Frames(FramesOf(0.25f));
    EXPECT_GT(FacingOfPointer(), FacingCosine);
    world->Frames(FramesOf(3.0f));
    EXPECT_GT(FacingOfPointer(), FacingCosine) << "the drift turned the hero away";
    EXPECT_GT(Punch().x, 0.0f);
}
