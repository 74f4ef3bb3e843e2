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
} // namespace

void Keep(GameObject& character, const char* part)
{
    const TransformComponent* transform = character.GetComponent<TransformComponent>();
    if (transform == nullptr)
        return;
    const Math::Point4 position = transform->GetPosition();
    Math::Vector4 outward(position.x, position.y, position.z, 0.0f);
    const f32 distance = outward.Normalize();
    if (!(distance > Radius))
        return;
    if (KnockbackEffectComponent* knockback = MakeKnockback(position - outward * PullBack, part))
        character.AddComponent(knockback);
}
} // namespace Logic::ArenaBound
