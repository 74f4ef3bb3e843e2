// Covers: TypeRecord, ComponentFactory.
// The component records of the game, with every subsystem registered as the game registers
// them. The table below is the whole tree below the component root: the registry holds exactly
// these records, each under the base the table gives, and every class the factory can create by
// name has its record there, of the class's size. A few names have no class in the engine; their
// records exist all the same, with size 0.
#include "Core/Engine.h"
#include "Core/Objects/ComponentFactory.h"
#include "Core/Objects/GameFactory.h"
#include "Core/Objects/GameObjectComponent.h"
#include "Core/Reflection/TypeRegistry.h"
#include "Game/Registration.h"
#include <cstring>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <string>

namespace
{
struct RecordRow
{
    const char* record;
    const char* base; // "" for the root
};

// Every component record with its base, sorted by record name.
// clang-format off
const RecordRow ComponentTree[] = {
    // record                                     base
    {"AI::AIComponent",                           "GameObjectComponent"},
    {"AI::AIControllerComponent",                 "Logic::ControllerComponent"},
    {"AI::AISpawnComponent",                      "AI::AIComponent"},
    {"AI::AttackBehaviorComponent",               "AI::BehaviorComponent"},
    {"AI::BehaviorComponent",                     "AI::AIComponent"},
    {"AI::DecisionComponent",                     "AI::AIComponent"},
    {"AI::FleeBehaviorComponent",                 "AI::BehaviorComponent"},
    {"AI::RandomBehaviorComponent",               "AI::BehaviorComponent"},
    {"AI::SeekBehaviorComponent",                 "AI::BehaviorComponent"},
    {"AI::SpawnChildrenComponent",                "AI::AIComponent"},
    {"AI::WanderBehaviorComponent",               "AI::BehaviorComponent"},
    {"AI::WorldStateComponent",                   "GameObjectComponent"},
    {"ActionListComponent",                       "GameObjectComponent"},
    {"Audio::AudioResponseComponent",             "GameObjectComponent"},
    {"Audio::MusicComponent",                     "GameObjectComponent"},
    {"Audio::SoundEffectComponent",               "GameObjectComponent"},
    {"GameObjectComponent",                       ""},
    {"GameState::ButtonComponent",                "GameState::HUDComponent"},
    {"GameState::GameStateComponent",             "GameObjectComponent"},
    {"GameState::HUDComponent",                   "GameObjectComponent"},
    {"GameState::PageComponent",                  "GameObjectComponent"},
    {"Graphics::AmbientLightComponent",           "Graphics::LightComponent"},
    {"Graphics::AnimationControllerComponent",    "GameObjectComponent"},
    {"Graphics::CameraComponent",                 "GameObjectComponent"},
    {"Graphics::CameraControllerComponent",       "GameObjectComponent"},
    {"Graphics::CameraMountComponent",            "GameObjectComponent"},
    {"Graphics::CircleEmitterComponent",          "Graphics::ParticleEmitterComponent"},
    {"Graphics::CubeEmitterComponent",            "Graphics::ParticleEmitterComponent"},
    {"Graphics::CursorComponent",                 "GameObjectComponent"},
    {"Graphics::CylinderEmitterComponent",        "Graphics::ParticleEmitterComponent"},
    {"Graphics::DirectionalLightComponent",       "Graphics::LightComponent"},
    {"Graphics::GlowComponent",                   "GameObjectComponent"},
    {"Graphics::IntensityComponent",              "GameObjectComponent"},
    {"Graphics::LightComponent",                  "GameObjectComponent"},
    {"Graphics::LineEmitterComponent",            "Graphics::ParticleEmitterComponent"},
    {"Graphics::MagnetInfluencerComponent",       "Graphics::ParticleInfluencerComponent"},
    {"Graphics::MeshEmitterComponent",            "Graphics::ParticleEmitterComponent"},
    {"Graphics::ObjectMountComponent",            "GameObjectComponent"},
    {"Graphics::OscillatorInfluencerComponent",   "Graphics::ParticleInfluencerComponent"},
    {"Graphics::ParticleEmitterComponent",        "GameObjectComponent"},
    {"Graphics::ParticleInfluencerComponent",     "GameObjectComponent"},
    {"Graphics::ParticleSystemComponent",         "GameObjectComponent"},
    {"Graphics::PointEmitterComponent",           "Graphics::ParticleEmitterComponent"},
    {"Graphics::PointLightComponent",             "Graphics::LightComponent"},
    {"Graphics::RenderComponent",                 "GameObjectComponent"},
    {"Graphics::SphereEmitterComponent",          "Graphics::ParticleEmitterComponent"},
    {"Graphics::SpotLightComponent",              "Graphics::LightComponent"},
    {"Graphics::SquareEmitterComponent",          "Graphics::ParticleEmitterComponent"},
    {"Graphics::TextComponent",                   "GameObjectComponent"},
    {"Logic::AIAttackAbilityComponent",           "Logic::AbilityComponent"},
    {"Logic::AbilityComponent",                   "Logic::LogicComponent"},
    {"Logic::AbsorbContainerComponent",           "Logic::ContainerComponent"},
    {"Logic::AbsorbEffectComponent",              "Logic::EffectComponent"},
    {"Logic::AbsorbModifierComponent",            "Logic::ModifierComponent"},
    {"Logic::ArcherStanceComponent",              "Logic::StanceComponent"},
    {"Logic::BeaconStanceComponent",              "Logic::StanceComponent"},
    {"Logic::BlinkAbilityComponent",              "Logic::AbilityComponent"},
    {"Logic::BumpModifierComponent",              "Logic::ModifierComponent"},
    {"Logic::ChargeContainerComponent",           "Logic::ContainerComponent"},
    {"Logic::ConstantMoveComponent",              "Logic::MoveComponent"},
    {"Logic::ContainerComponent",                 "Logic::LogicComponent"},
    {"Logic::ControllerComponent",                "Logic::LogicComponent"},
    {"Logic::DamageContainerComponent",           "Logic::ContainerComponent"},
    {"Logic::DamageEffectComponent",              "Logic::EffectComponent"},
    {"Logic::DamageModifierComponent",            "Logic::ModifierComponent"},
    {"Logic::DamageTrapAbilityComponent",         "Logic::AbilityComponent"},
    {"Logic::DeathEffectComponent",               "Logic::EffectComponent"},
    {"Logic::DeathModifierComponent",             "Logic::ModifierComponent"},
    {"Logic::DummyAbilityComponent",              "Logic::AbilityComponent"},
    {"Logic::EarthboundArmorAbilityComponent",    "Logic::AbilityComponent"},
    {"Logic::EarthquakeAbilityComponent",         "Logic::AbilityComponent"},
    {"Logic::EffectComponent",                    "Logic::LogicComponent"},
    {"Logic::EmitterComponent",                   "Logic::LogicComponent"},
    {"Logic::EnrageAbilityComponent",             "Logic::AbilityComponent"},
    {"Logic::EnrageEffectComponent",              "Logic::EffectComponent"},
    {"Logic::EnrageModifierComponent",            "Logic::ModifierComponent"},
    {"Logic::EnragedEarthquakeAbilityComponent",  "Logic::AbilityComponent"},
    {"Logic::ExperienceContainerComponent",       "Logic::ContainerComponent"},
    {"Logic::ExperienceEffectComponent",          "Logic::EffectComponent"},
    {"Logic::ExperienceModifierComponent",        "Logic::ModifierComponent"},
    {"Logic::FissureAbilityComponent",            "Logic::AbilityComponent"},
    {"Logic::FlashEffectComponent",               "Logic::EffectComponent"},
    {"Logic::FlashModifierComponent",             "Logic::ModifierComponent"},
    {"Logic::FloatingTextEffectComponent",        "Logic::EffectComponent"},
    {"Logic::ForceMoveComponent",                 "Logic::MoveComponent"},
    {"Logic::GlowEffectComponent",                "Logic::EffectComponent"},
    {"Logic::GlowModifierComponent",              "Logic::ModifierComponent"},
    {"Logic::HealthContainerComponent",           "Logic::ContainerComponent"},
    {"Logic::HealthEffectComponent",              "Logic::EffectComponent"},
    {"Logic::HealthModifierComponent",            "Logic::ModifierComponent"},
    {"Logic::KnockbackEffectComponent",           "Logic::EffectComponent"},
    {"Logic::KnockbackModifierComponent",         "Logic::ModifierComponent"},
    {"Logic::LanceThrustAbilityComponent",        "Logic::AbilityComponent"},
    {"Logic::LaserAbilityComponent",              "Logic::AbilityComponent"},
    {"Logic::LifetimeContainerComponent",         "Logic::ContainerComponent"},
    {"Logic::LightEffectComponent",               "Logic::EffectComponent"},
    {"Logic::LightModifierComponent",             "Logic::ModifierComponent"},
    {"Logic::LightningFanAbilityComponent",       "Logic::AbilityComponent"},
    {"Logic::LogicComponent",                     "GameObjectComponent"},
    {"Logic::ManaContainerComponent",             "Logic::RechargeContainerComponent"},
    {"Logic::MeleeAbilityComponent",              "Logic::AbilityComponent"},
    {"Logic::MeteorComponent",                    "Logic::LogicComponent"},
    {"Logic::ModifierComponent",                  "Logic::ContainerComponent"},
    {"Logic::MoveComponent",                      "Logic::LogicComponent"},
    {"Logic::OrbAbilityComponent",                "Logic::AbilityComponent"},
    {"Logic::ParticleSystemEffectComponent",      "Logic::EffectComponent"},
    {"Logic::ParticleSystemModifierComponent",    "Logic::ModifierComponent"},
    {"Logic::ProjectileAbilityComponent",         "Logic::AbilityComponent"},
    {"Logic::PulseTrapComponent",                 "Logic::AbilityComponent"},
    {"Logic::RechargeContainerComponent",         "Logic::ContainerComponent"},
    {"Logic::ScaleEffectComponent",               "Logic::EffectComponent"},
    {"Logic::SimpleControllerComponent",          "Logic::ControllerComponent"},
    {"Logic::SlowStanceComponent",                "Logic::StanceComponent"},
    {"Logic::SlowTrapAbilityComponent",           "Logic::AbilityComponent"},
    {"Logic::SpeedEffectComponent",               "Logic::EffectComponent"},
    {"Logic::SpeedModifierComponent",             "Logic::ModifierComponent"},
    {"Logic::StanceComponent",                    "Logic::LogicComponent"},
    {"Logic::StaticMoveComponent",                "Logic::MoveComponent"},
    {"Logic::SteamPumpAbilityComponent",          "Logic::AbilityComponent"},
    {"Logic::StunEffectComponent",                "Logic::EffectComponent"},
    {"Logic::StunModifierComponent",              "Logic::ModifierComponent"},
    {"Logic::TauntTrapAbilityComponent",          "Logic::PulseTrapComponent"},
    {"Logic::TitansFistAbilityComponent",         "Logic::AbilityComponent"},
    {"Logic::ToughnessContainerComponent",        "Logic::ContainerComponent"},
    {"Logic::ToughnessEffectComponent",           "Logic::EffectComponent"},
    {"Logic::ToughnessModifierComponent",         "Logic::ModifierComponent"},
    {"NaturalTypingComponent",                    "GameObjectComponent"},
    {"ObjectBoneMountsComponent",                 "GameObjectComponent"},
    {"ObjectMountsComponent",                     "GameObjectComponent"},
    {"OrbitComponent",                            "GameObjectComponent"},
    {"Physics::AABoxColliderComponent",           "Physics::ColliderComponent"},
    {"Physics::CapsuleColliderComponent",         "Physics::ColliderComponent"},
    {"Physics::CharacterControllerComponent",     "GameObjectComponent"},
    {"Physics::CircleColliderComponent",          "Physics::ColliderComponent"},
    {"Physics::ColliderComponent",                "GameObjectComponent"},
    {"Physics::FixedJointComponent",              "Physics::IForceGenerator"},
    {"Physics::FixedParticleJointComponent",      "Physics::IParticleForceGenerator"},
    {"Physics::HalfSpaceColliderComponent",       "Physics::ColliderComponent"},
    {"Physics::HingeJointComponent",              "Physics::IForceGenerator"},
    {"Physics::HingeParticleJointComponent",      "Physics::IParticleForceGenerator"},
    {"Physics::IForceGenerator",                  "GameObjectComponent"},
    {"Physics::IParticleForceGenerator",          "GameObjectComponent"},
    {"Physics::PhysicsParticleComponent",         "GameObjectComponent"},
    {"Physics::PlaneColliderComponent",           "Physics::ColliderComponent"},
    {"Physics::RigidBodyComponent",               "GameObjectComponent"},
    {"Physics::SphereColliderComponent",          "Physics::ColliderComponent"},
    {"Physics::SpringJointComponent",             "Physics::IForceGenerator"},
    {"Physics::SpringParticleJointComponent",     "Physics::IParticleForceGenerator"},
    {"Scripting::LuaComponent",                   "GameObjectComponent"},
    {"TestComponent",                             "GameObjectComponent"},
    {"TransformComponent",                        "GameObjectComponent"},
};
// clang-format on

bool DescendsFromComponent(const TypeRecord& record)
{
    for (const TypeRecord* at = &record; at != nullptr; at = at->GetBase())
    {
        if (at == &TypeRecordOf<GameObjectComponent>())
            return true;
    }
    return false;
}

// The records below the component root, by name.
std::map<std::string, const TypeRecord*> ComponentRecords()
{
    std::map<std::string, const TypeRecord*> records;
    for (auto entry = TypeRegistryBegin(); entry != TypeRegistryEnd(); ++entry)
    {
        if (DescendsFromComponent(*entry->second))
            records[entry->first] = entry->second;
    }
    return records;
}

// The record named after the class, with or without its namespace.
const TypeRecord* RecordOfClass(const std::map<std::string, const TypeRecord*>& records,
                                const std::string& typeName)
{
    for (const auto& [name, record] : records)
    {
        if (name == typeName || (name.size() > typeName.size() + 2 &&
                                 name.compare(name.size() - typeName.size() - 2, std::string::npos,
                                              "::" + typeName) == 0))
            return record;
    }
    return nullptr;
}
} // namespace

TEST(ComponentRecordTree, TheRegistryHoldsExactlyTheTree)
{
    Engine engine;
    Game::RegisterSubsystems(engine);
    InitializeTypeRegistry();

    std::map<std::string, std::string> expected; // record name to its base's name
    for (const RecordRow& row : ComponentTree)
    {
        EXPECT_TRUE(expected.empty() ||
                    std::strcmp(expected.rbegin()->first.c_str(), row.record) < 0)
            << row.record << " is out of order or repeated in the table";
        expected[row.record] = row.base;
    }

    const std::map<std::string, const TypeRecord*> records = ComponentRecords();
    for (const auto& [name, base] : expected)
    {
        const auto found = records.find(name);
        if (found == records.end())
        {
            ADD_FAILURE() << name << " (base '" << base
                          << "') is in the table but has no record below the component root";
            continue;
        }
        const TypeRecord* registeredBase = found->second->GetBase();
        EXPECT_EQ(registeredBase != nullptr ? registeredBase->GetName() : std::string(), base)
            << name << " is registered under another base than the table's";
    }
    for (const auto& [name, record] : records)
    {
        EXPECT_FALSE(record->IsPod()) << name;
        if (expected.count(name) == 0)
            ADD_FAILURE() << name << " (base '"
                          << (record->GetBase() != nullptr ? record->GetBase()->GetName() : "")
                          << "') is registered below the component root but not in the table";
    }
    EXPECT_EQ(records.size(), std::size(ComponentTree))
        << "the count of component records differs from the table's";
}

TEST(ComponentRecordTree, EveryClassMadeByNameHasItsRecordBelowTheRoot)
{
    Engine engine;
    Game::RegisterSubsystems(engine);
    InitializeTypeRegistry();

    const std::map<std::string, const TypeRecord*> records = ComponentRecords();
    const ComponentFactory& factory = engine.GetFactory()->GetComponentFactory();
    ASSERT_FALSE(factory.GetEntries().empty());
    for (const ComponentFactory::Entry& entry : factory.GetEntries())
    {
        const TypeRecord* record = RecordOfClass(records, entry.typeName);
        if (record == nullptr)
            ADD_FAILURE() << entry.typeName << " has no record below the component root";
        else
            EXPECT_EQ(record->GetSize(), entry.size) << entry.typeName;
    }
}
