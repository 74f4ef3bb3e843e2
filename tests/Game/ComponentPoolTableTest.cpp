// Covers: ComponentFactory.
// Every component class the game can create by name, with every subsystem registered as the game
// registers them, comes from the pool of its group: the pool of its subsystem, but for the few
// classes another subsystem drives (the bone mounts and the orbit in the graphics pool, the
// heads-up display in the logic pool, the AI's attack ability in the AI pool). The table below is
// the whole list: the factory knows exactly these classes, each in the pool the table gives.
#include "Core/Engine.h"
#include "Core/Objects/ComponentFactory.h"
#include "Core/Objects/GameFactory.h"
#include "Game/Registration.h"
#include <cstring>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <string>

namespace
{
struct PooledClass
{
    const char* typeName;
    ComponentFactory::PoolId pool;
};

// Every class the factory creates by name with its pool, sorted by class name.
// clang-format off
const PooledClass PooledClasses[] = {
    // class                               pool
    {"AABoxColliderComponent",             ComponentFactory::PhysicsPool},
    {"AIAttackAbilityComponent",           ComponentFactory::AIPool},
    {"AIControllerComponent",              ComponentFactory::AIPool},
    {"AISpawnComponent",                   ComponentFactory::AIPool},
    {"AbilityComponent",                   ComponentFactory::LogicPool},
    {"AbsorbContainerComponent",           ComponentFactory::LogicPool},
    {"AbsorbEffectComponent",              ComponentFactory::LogicPool},
    {"AbsorbModifierComponent",            ComponentFactory::LogicPool},
    {"ActionListComponent",                ComponentFactory::CorePool},
    {"AmbientLightComponent",              ComponentFactory::GraphicsPool},
    {"AnimationControllerComponent",       ComponentFactory::GraphicsPool},
    {"ArcherStanceComponent",              ComponentFactory::LogicPool},
    {"AttackBehaviorComponent",            ComponentFactory::AIPool},
    {"AudioResponseComponent",             ComponentFactory::AudioPool},
    {"BeaconStanceComponent",              ComponentFactory::LogicPool},
    {"BlinkAbilityComponent",              ComponentFactory::LogicPool},
    {"BumpModifierComponent",              ComponentFactory::LogicPool},
    {"ButtonComponent",                    ComponentFactory::GameStatePool},
    {"CameraComponent",                    ComponentFactory::GraphicsPool},
    {"CameraControllerComponent",          ComponentFactory::GraphicsPool},
    {"CameraMountComponent",               ComponentFactory::GraphicsPool},
    {"CapsuleColliderComponent",           ComponentFactory::PhysicsPool},
    {"CharacterControllerComponent",       ComponentFactory::PhysicsPool},
    {"ChargeContainerComponent",           ComponentFactory::LogicPool},
    {"CircleColliderComponent",            ComponentFactory::PhysicsPool},
    {"CircleEmitterComponent",             ComponentFactory::GraphicsPool},
    {"ConstantMoveComponent",              ComponentFactory::LogicPool},
    {"CubeEmitterComponent",               ComponentFactory::GraphicsPool},
    {"CursorComponent",                    ComponentFactory::GraphicsPool},
    {"CylinderEmitterComponent",           ComponentFactory::GraphicsPool},
    {"DamageContainerComponent",           ComponentFactory::LogicPool},
    {"DamageEffectComponent",              ComponentFactory::LogicPool},
    {"DamageModifierComponent",            ComponentFactory::LogicPool},
    {"DamageTrapAbilityComponent",         ComponentFactory::LogicPool},
    {"DeathEffectComponent",               ComponentFactory::LogicPool},
    {"DeathModifierComponent",             ComponentFactory::LogicPool},
    {"DecisionComponent",                  ComponentFactory::AIPool},
    {"DirectionalLightComponent",          ComponentFactory::GraphicsPool},
    {"DummyAbilityComponent",              ComponentFactory::LogicPool},
    {"EarthboundArmorAbilityComponent",    ComponentFactory::LogicPool},
    {"EarthquakeAbilityComponent",         ComponentFactory::LogicPool},
    {"EmitterComponent",                   ComponentFactory::LogicPool},
    {"EnrageAbilityComponent",             ComponentFactory::LogicPool},
    {"EnrageEffectComponent",              ComponentFactory::LogicPool},
    {"EnrageModifierComponent",            ComponentFactory::LogicPool},
    {"EnragedEarthquakeAbilityComponent",  ComponentFactory::LogicPool},
    {"ExperienceContainerComponent",       ComponentFactory::LogicPool},
    {"ExperienceEffectComponent",          ComponentFactory::LogicPool},
    {"ExperienceModifierComponent",        ComponentFactory::LogicPool},
    {"FissureAbilityComponent",            ComponentFactory::LogicPool},
    {"FixedJointComponent",                ComponentFactory::PhysicsPool},
    {"FixedParticleJointComponent",        ComponentFactory::PhysicsPool},
    {"FlashEffectComponent",               ComponentFactory::LogicPool},
    {"FlashModifierComponent",             ComponentFactory::LogicPool},
    {"FleeBehaviorComponent",              ComponentFactory::AIPool},
    {"FloatingTextEffectComponent",        ComponentFactory::LogicPool},
    {"ForceMoveComponent",                 ComponentFactory::LogicPool},
    {"GameStateComponent",                 ComponentFactory::GameStatePool},
    {"GlowComponent",                      ComponentFactory::GraphicsPool},
    {"GlowEffectComponent",                ComponentFactory::LogicPool},
    {"GlowModifierComponent",              ComponentFactory::LogicPool},
    {"HUDComponent",                       ComponentFactory::LogicPool},
    {"HalfSpaceColliderComponent",         ComponentFactory::PhysicsPool},
    {"HealthContainerComponent",           ComponentFactory::LogicPool},
    {"HealthEffectComponent",              ComponentFactory::LogicPool},
    {"HealthModifierComponent",            ComponentFactory::LogicPool},
    {"HingeJointComponent",                ComponentFactory::PhysicsPool},
    {"HingeParticleJointComponent",        ComponentFactory::PhysicsPool},
    {"IntensityComponent",                 ComponentFactory::GraphicsPool},
    {"KnockbackEffectComponent",           ComponentFactory::LogicPool},
    {"KnockbackModifierComponent",         ComponentFactory::LogicPool},
    {"LanceThrustAbilityComponent",        ComponentFactory::LogicPool},
    {"LaserAbilityComponent",              ComponentFactory::LogicPool},
    {"LifetimeContainerComponent",         ComponentFactory::LogicPool},
    {"LightEffectComponent",               ComponentFactory::LogicPool},
    {"LightModifierComponent",             ComponentFactory::LogicPool},
    {"LightningFanAbilityComponent",       ComponentFactory::LogicPool},
    {"LineEmitterComponent",               ComponentFactory::GraphicsPool},
    {"ManaContainerComponent",             ComponentFactory::LogicPool},
    {"MeleeAbilityComponent",              ComponentFactory::LogicPool},
    {"MeshEmitterComponent",               ComponentFactory::GraphicsPool},
    {"MeteorComponent",                    ComponentFactory::LogicPool},
    {"NaturalTypingComponent",             ComponentFactory::CorePool},
    {"ObjectBoneMountsComponent",          ComponentFactory::GraphicsPool},
    {"ObjectMountsComponent",              ComponentFactory::CorePool},
    {"OrbAbilityComponent",                ComponentFactory::LogicPool},
    {"OrbitComponent",                     ComponentFactory::GraphicsPool},
    {"PageComponent",                      ComponentFactory::GameStatePool},
    {"ParticleSystemComponent",            ComponentFactory::GraphicsPool},
    {"ParticleSystemEffectComponent",      ComponentFactory::LogicPool},
    {"ParticleSystemModifierComponent",    ComponentFactory::LogicPool},
    {"PhysicsParticleComponent",           ComponentFactory::PhysicsPool},
    {"PlaneColliderComponent",             ComponentFactory::PhysicsPool},
    {"PointEmitterComponent",              ComponentFactory::GraphicsPool},
    {"PointLightComponent",                ComponentFactory::GraphicsPool},
    {"ProjectileAbilityComponent",         ComponentFactory::LogicPool},
    {"RandomBehaviorComponent",            ComponentFactory::AIPool},
    {"RenderComponent",                    ComponentFactory::GraphicsPool},
    {"RigidBodyComponent",                 ComponentFactory::PhysicsPool},
    {"ScaleEffectComponent",               ComponentFactory::LogicPool},
    {"SeekBehaviorComponent",              ComponentFactory::AIPool},
    {"SimpleControllerComponent",          ComponentFactory::LogicPool},
    {"SlowStanceComponent",                ComponentFactory::LogicPool},
    {"SlowTrapAbilityComponent",           ComponentFactory::LogicPool},
    {"SpawnChildrenComponent",             ComponentFactory::AIPool},
    {"SpeedEffectComponent",               ComponentFactory::LogicPool},
    {"SpeedModifierComponent",             ComponentFactory::LogicPool},
    {"SphereColliderComponent",            ComponentFactory::PhysicsPool},
    {"SphereEmitterComponent",             ComponentFactory::GraphicsPool},
    {"SpotLightComponent",                 ComponentFactory::GraphicsPool},
    {"SpringJointComponent",               ComponentFactory::PhysicsPool},
    {"SpringParticleJointComponent",       ComponentFactory::PhysicsPool},
    {"SquareEmitterComponent",             ComponentFactory::GraphicsPool},
    {"StaticMoveComponent",                ComponentFactory::LogicPool},
    {"SteamPumpAbilityComponent",          ComponentFactory::LogicPool},
    {"StunEffectComponent",                ComponentFactory::LogicPool},
    {"StunModifierComponent",              ComponentFactory::LogicPool},
    {"TauntTrapAbilityComponent",          ComponentFactory::LogicPool},
    {"TestComponent",                      ComponentFactory::CorePool},
    {"TextComponent",                      ComponentFactory::GraphicsPool},
    {"TitansFistAbilityComponent",         ComponentFactory::LogicPool},
    {"ToughnessContainerComponent",        ComponentFactory::LogicPool},
    {"ToughnessEffectComponent",           ComponentFactory::LogicPool},
    {"ToughnessModifierComponent",         ComponentFactory::LogicPool},
    {"TransformComponent",                 ComponentFactory::CorePool},
    {"WanderBehaviorComponent",            ComponentFactory::AIPool},
};
// clang-format on

// A pool's name for the messages, by PoolId.
const char* const PoolNames[] = {"CorePool",  "GraphicsPool",  "PhysicsPool", "AudioPool",
                                 "LogicPool", "GameStatePool", "AIPool"};

const char* PoolName(u32 pool)
{
    return pool < std::size(PoolNames) ? PoolNames[pool] : "an unknown pool";
}
} // namespace

TEST(ComponentPoolTable, TheFactoryKnowsExactlyTheTableInItsPools)
{
    Engine engine;
    Game::RegisterSubsystems(engine);
    const ComponentFactory& factory = engine.GetFactory()->GetComponentFactory();

    std::map<std::string, u32> expected; // class name to pool
    for (const PooledClass& row : PooledClasses)
    {
        EXPECT_TRUE(expected.empty() ||
                    std::strcmp(expected.rbegin()->first.c_str(), row.typeName) < 0)
            << row.typeName << " is out of order or repeated in the table";
        expected[row.typeName] = row.pool;
    }

    for (const auto& [typeName, pool] : expected)
    {
        const ComponentFactory::Entry* entry = factory.FindEntry(typeName);
        if (entry == nullptr)
            ADD_FAILURE() << typeName << " (" << PoolName(pool)
                          << ") is in the table but not registered";
        else
            EXPECT_EQ(PoolName(entry->pool), std::string(PoolName(pool)))
                << typeName << " comes from another pool than the table's";
    }
    for (const ComponentFactory::Entry& entry : factory.GetEntries())
    {
        if (expected.count(entry.typeName) == 0)
            ADD_FAILURE() << entry.typeName << " (" << PoolName(entry.pool)
                          << ") is registered but not in the table";
    }
    EXPECT_EQ(factory.GetEntries().size(), std::size(PooledClasses))
        << "the count of registered classes differs from the table's";
}
