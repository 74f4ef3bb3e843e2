#include "Logic/Movement/ArenaBound.h"
#include "Core/Components/TransformComponent.h"
#include "Core/Engine.h"
#include "Core/Log.h"
#include "Core/Memory/OAException.h"
#include "Core/Objects/GameFactory.h"
#include "Core/Objects/GameObject.h"
#include "Logic/Effects/KnockbackEffectComponent.h"

namespace Logic::ArenaBound
{
namespace
{
// A knockback effect that moves its object to the point within the time; null (logged) when
// none can be made.
KnockbackEffectComponent* MakeKnockback(const Math::Point4& point, const char* part)
{
    GameFactory* factory = Engine::Factory();
    GameObjectComponent* component = nullptr;
    try
    {
        component = factory != nullptr ? factory->CreateComponent(KnockbackEffectName) : nullptr;
    }
    catch (const Core::OAException& exception)
    {
        Core::Log() << "Error [" << part << "]: no room for a " << KnockbackEffectName << ": "
                    << exception.what() << '\n';
        return nullptr;
    }
    auto* knockback = dynamic_cast<KnockbackEffectComponent*>(component);
    if (knockback == nullptr)
    {
        Core::Log() << "Error [" << part << "]: the component factory makes no "
                    << KnockbackEffectName << ", the character is not pulled back into the arena\n";
        if (component != nullptr && factory != nullptr)
            factory->DestroyComponent(component);
        return nullptr;
    }
    knockback->Setup(PullSeconds, 0.0f, /*isTemporary=*/true, /*applied=*/false);
    knockback->SetTargetPoint(point);
    return knockback;
}

// The unit direction from the origin to the character and its distance; false within the bound
// or without a transform.
bool Outside(const TransformComponent* transform, Math::Vector4& outward, f32& distance)
{
    if (transform == nullptr)
        return false;
    const Math::Point4& position = transform->GetPosition();
    outward = Math::Vector4(position.x, position.y, position.z, 0.0f);
    distance = outward.Normalize();
    return distance > Radius;
}
} // namespace

void Keep(GameObject& character, const char* part)
{
    const TransformComponent* transform = character.GetComponent<TransformComponent>();
    Math::Vector4 outward;
    f32 distance = 0.0f;
    if (!Outside(transform, outward, distance))
        return;
    const Math::Point4 target = transform->GetPosition() - outward * PullBack;
    if (KnockbackEffectComponent* knockback = MakeKnockback(target, part))
        character.AddComponent(knockback);
}

void Hold(GameObject& character)
{
    TransformComponent* transform = character.GetComponent<TransformComponent>();
    Math::Vector4 outward;
    f32 distance = 0.0f;
    if (Outside(transform, outward, distance))
        transform->SetPosition(transform->GetPosition() - outward * (distance - Radius));
}
} // namespace Logic::ArenaBound
