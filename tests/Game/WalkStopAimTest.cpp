// Covers: SimpleControllerComponent, StanceComponent, ForceMoveComponent.
// The keyboard player walks, stops and aims as a player does, in the whole game run headless:
// the keys and the mouse go in through the window layer, the hero walks under the arena camera
// (which follows it) and its abilities start where it faces. A body no longer pushed drifts for
// seconds; the drift must neither keep the Golem facing the way it walked nor turn it away from
// the pointer it was turned to. A hero that fires while it walks fires at the pointer, and
// walking on faces the way it walks again.
#include "Core/Components/TransformComponent.h"
#include "Core/Objects/GameFactory.h"
#include "Core/Objects/GameObject.h"
#include "Core/System/InputSystem.h"
#include "Graphics/System/CameraSystem.h"
#include "Physics/RigidBodyComponent.h"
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
#include <vector>

namespace
{
using Graphics::System::CameraSystem;

const char* const PunchName = "GolemTitansFist";
// What the character-select page does when the mouse picks a hero: the heads-up page, the
// arena camera following the character, the character as the keyboard's player. The level
// state never starts, so no wave comes. The hero's definition name goes between the two parts.
const char* const BeginScriptHead = R"(
GameState.ChangePage("HUD")
local camera = Engine.CreateObject(0, "ArenaCamera")
Camera.SwitchTo(0, camera)
hero = Engine.CreateObject(0, ")";
const char* const BeginScriptTail = R"(")
Logic.SetControllerID(0, hero, 0, 0)
Camera.MountMessage(0, camera, hero)
)";

// An ability fired with its slot key, and the object its firing makes (the first of several).
struct AimedAbility
{
    int key;
    const char* object;
};
// Every hero's abilities whose objects take the hero's facing: placed or sent ahead of it,
// moving it ahead (the Mage's blink, the SteamKnight's lance thrust) or, the Golem's earthquake,
// standing on it turned as it faces.
struct HeroAbilities
{
    const char* hero;
    std::vector<AimedAbility> abilities;
};
const HeroAbilities AimedAbilities[] = {
    {"Golem", {{GLFW_KEY_1, "GolemTitansFist"}, {GLFW_KEY_3, "GolemEarthquake"}}},
    {"Mage",
     {{GLFW_KEY_1, "MageLaser"},
      {GLFW_KEY_2, "MageBlink"},
      {GLFW_KEY_3, "MageLightningBolt"},
      {GLFW_KEY_4, "MageOrb"}}},
    {"SteamKnight",
     {{GLFW_KEY_1, "SteamKnightLanceThrust"},
      {GLFW_KEY_2, "SteamKnightDamageTrap"},
      {GLFW_KEY_3, "SteamKnightSteamPump"},
      {GLFW_KEY_4, "SteamKnightFissure"}}},
};
// The way the right arrow walks a hero on the ground (the left arrow the other way).
const Math::Vector4 WalkRight(1.0f, 0.0f, 0.0f, 0.0f);
// Seconds a hero walks before the pointer is put behind it, and after it.
constexpr f32 WalkBeforePointer = 0.3f;
constexpr f32 WalkAfterPointer = 0.2f;
// Seconds the hero walks on after firing: a lance thrust or a blink is over by then.
constexpr f32 WalkAfterFiring = 0.5f;
// Seconds between two firings, for the ability objects to end and the camera to settle.
constexpr f32 RestBetweenFirings = 1.0f;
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
    void SetUp() override { Start("Golem"); }
    void TearDown() override
    {
        Stop();
        std::remove(log.c_str());
    }

    // A new game with the named hero as the keyboard's player; the game before ends first.
    void Start(const char* heroName)
    {
        Stop();
        world = std::make_unique<GameFrameWorld>(log);
        // The input system takes the window's events once a window reports its size, which no
        // window does headless: the events the test feeds the window layer take the same way.
        Core::System::InputSystem::Instance()->InstallCallbacks();
        script = Scripting::LuaComponent::Create();
        const std::string begin = BeginScriptHead + std::string(heroName) + BeginScriptTail;
        ASSERT_TRUE(script->LoadText("Begin", begin.c_str(), begin.size()));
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
    void Stop()
    {
        if (script != nullptr)
            Scripting::LuaComponent::Destroy(script);
        script = nullptr;
        hero = nullptr;
        transform = nullptr;
        cameras = nullptr;
        world.reset();
    }

    Math::Vector2 HeroOnScreen() { return cameras->WorldToScreen(transform->GetPosition()); }
    // The pointer to the right of the hero (to the left for a negative offset) as the screen
    // shows it now. One mouse event moves the game's cursor by half the window at most, so the
    // pointer gets there in steps.
    void PointRightOfHero(f32 offset = PointerOffset)
    {
        const Math::Vector2 screen = HeroOnScreen();
        const Math::Vector2 target(screen.x + offset, screen.y);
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
    // The hero back in the middle of the arena and at rest: a light hero drifts for seconds and
    // tens of units after a walk, and the arena's bound would pull it back in.
    void Recentre()
    {
        auto* body = hero->GetComponent<Physics::RigidBodyComponent>();
        ASSERT_NE(body, nullptr);
        body->SetVelocity(Math::Vector4(0.0f, 0.0f, 0.0f, 0.0f));
        const Math::Point4 at = transform->GetPosition();
        transform->SetPosition(0.0f, at.y, 0.0f);
    }
    // The flat way from the hero to the pointer's ground point; zero without a ground point.
    Math::Vector4 WayToPointer()
    {
        Math::Point4 ground;
        if (!cameras->GetGroundPoint(Core::System::InputSystem::GetCursorPosition(), ground))
            return Math::Vector4(0.0f, 0.0f, 0.0f, 0.0f);
        return Flat(ground - transform->GetPosition());
    }
    // The cosine between where the hero faces and the way to the pointer's ground point.
    f32 FacingOfPointer() { return FacingOf(*transform).Dot(WayToPointer()); }
    static Math::Vector4 FacingOf(const TransformComponent& place)
    {
        return Flat(place.GetOrientation().Rotate(Math::Vector4(0.0f, 0.0f, 1.0f, 0.0f)));
    }
    // The transform of the first object named so made since the id given; null for none.
    const TransformComponent* MadeSince(u32 before, const char* name)
    {
        GameFactory* factory = world->GetEngine().GetFactory();
        for (u32 id = before + 1; id <= Engine::GetLastId(); ++id)
        {
            const GameObject* made = factory->FindObject(id);
            if (made != nullptr && made->GetName() == name)
                return made->GetComponent<TransformComponent>();
        }
        return nullptr;
    }
    // Selects the slot and fires it with the left button, as Punch does.
    void Fire(int slotKey)
    {
        Tap(slotKey);
        layer().OnMouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS);
        world->Frames(2);
        layer().OnMouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE);
        world->Frames(1);
    }
    // Selects the punch (1) and fires it (left button); the punch's screen position less the
    // hero's, x to the right, once the punch is there.
    Math::Vector2 Punch()
    {
        const u32 before = Engine::GetLastId();
        Fire(GLFW_KEY_1);
        if (const TransformComponent* place = MadeSince(before, PunchName))
        {
            const Math::Vector2 at = cameras->WorldToScreen(place->GetPosition());
            const Math::Vector2 from = HeroOnScreen();
            return Math::Vector2(at.x - from.x, at.y - from.y);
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

// Walking with the pointer well behind the hero, each of its aimed abilities, fired without
// letting go of the key, goes to the pointer (its object faces it, and a dash goes where its
// object faces); walking on, the hero faces the way it walks again. Each walk starts at rest in
// the middle of the arena, to the right and to the left in turn.
TEST_F(WalkStopAim, EveryAimedAbilityFiredWhileWalkingGoesToThePointer)
{
    for (const HeroAbilities& row : AimedAbilities)
    {
        SCOPED_TRACE(row.hero);
        Start(row.hero);
        bool right = true;
        for (const AimedAbility& ability : row.abilities)
        {
            SCOPED_TRACE(ability.object);
            Recentre();
            world->Frames(FramesOf(RestBetweenFirings));
            const int key = right ? GLFW_KEY_RIGHT : GLFW_KEY_LEFT;
            const Math::Vector4 walk = right ? WalkRight : -WalkRight;
            layer().OnKey(key, GLFW_PRESS);
            world->Frames(FramesOf(WalkBeforePointer));
            PointRightOfHero(right ? -PointerOffset : PointerOffset);
            world->Frames(FramesOf(WalkAfterPointer));
            EXPECT_GT(FacingOf(*transform).Dot(walk), FacingCosine)
                << "walking, the hero does not face the way it walks";
            const Math::Vector4 way = WayToPointer();
            const u32 before = Engine::GetLastId();
            Fire(ability.key);
            const TransformComponent* made = MadeSince(before, ability.object);
            if (made == nullptr)
                ADD_FAILURE() << "no " << ability.object << " was made";
            else
                EXPECT_GT(FacingOf(*made).Dot(way), FacingCosine)
                    << "fired while walking, it goes the way the hero walks";
            world->Frames(FramesOf(WalkAfterFiring));
            EXPECT_GT(FacingOf(*transform).Dot(walk), FacingCosine)
                << "walking on, the hero no longer faces the way it walks";
            layer().OnKey(key, GLFW_RELEASE);
            right = !right;
        }
    }
}
