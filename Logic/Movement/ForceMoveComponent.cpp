#include "Logic/Movement/ForceMoveComponent.h"
#include "Core/Components/TransformComponent.h"
#include "Core/Objects/GameObject.h"
#include "Physics/RigidBodyComponent.h"
#include <cmath>

QUILL_DEFINE_TYPE_RECORD(Logic::ForceMoveComponent, &TypeRecordOf<Logic::MoveComponent>(), false)

namespace Logic
{
namespace
{
const Math::Vector4 Forward(0.0f, 0.0f, 1.0f, 0.0f);

bool IsZeroRotation(const Math::Quaternion& q)
{
    const f32 e = ForceMoveComponent::ZeroRotationEpsilon;
    return std::fabs(q.w) <= e && std::fabs(q.x) <= e && std::fabs(q.y) <= e && std::fabs(q.z) <= e;
}
} // namespace

void ForceMoveComponent::Update(f32)
{
    // A push turns the object the way it moves, unless it has just fired: then the objects of
    // its abilities, made at the next message update, take the facing it fired with.
    const bool heldThroughPush = TakeHoldThroughPush();
    const GameObject* owner = GetOwnerObject();
    auto* body = owner != nullptr ? owner->GetComponent<Physics::RigidBodyComponent>() : nullptr;
    TransformComponent* transform = Transform();
    if (body == nullptr || transform == nullptr)
        return;
    if (direction_.LengthSquared() > 1.0f)
        direction_.Normalize();
    // Only a push: a force wakes the body, and a body woken every frame never comes to rest.
    const Math::Vector4 force = direction_ * (moveValue_ * moveModifier_);
    const bool pushed = !force.IsZero();
    const bool turnedByPush = pushed && !heldThroughPush;
    if (turnedByPush)
        ReleaseFacing();
    const Math::Vector4& velocity = body->GetVelocity();
    const bool drifting = !IsFacingHeld() && velocity.LengthSquared() >= RestSpeed * RestSpeed;
    if (turnedByPush || drifting)
    {
        const Math::Quaternion facing = Math::Quaternion::RotationBetween(Forward, velocity);
        if (!IsZeroRotation(facing))
            transform->SetOrientation(facing);
    }
    if (pushed)
        body->AddForce(force);
    direction_ = Math::Vector4(0.0f, 0.0f, 0.0f, 0.0f);
}
} // namespace Logic
