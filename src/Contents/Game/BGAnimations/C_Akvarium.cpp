#include "Contents/Game/BGAnimations/C_Akvarium.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Scene/Transform.h"

void C_Akvarium::Update() {
    if (m_speed.size() < mt_fish.size()) {
        WarnOnce("speeds", Engine::Str("C_Akvarium on '", name(), "': ", m_speed.size(), " speeds for ",
                                       mt_fish.size(), " fish; the others swim at ", kMissingSpeed));
        m_speed.resize(mt_fish.size(), kMissingSpeed);
    }
    const float dt = Engine::Time::deltaTime;
    for (size_t i = 0; i < mt_fish.size(); ++i) {
        Engine::Transform* fish = mt_fish[i];
        if (!fish) continue;  // the loader reports an unset fish
        // A fish faces right while its x scale is positive; a flat one (0) counts as facing left.
        const bool right = fish->localScale().x > 0;
        const float step = (right ? 1.0f : -1.0f) * m_speed[i] * dt;
        fish->Translate(fish->TransformDirection({step, 0, 0}));
        const float x = fish->localPosition().x;
        if (right && x > kRightTurn) {
            m_speed[i] = Engine::Random::Range(kMinSpeed, kMaxSpeed);
            fish->SetLocalScale({-1, 1, 1});
        } else if (!right && x < kLeftTurn) {
            m_speed[i] = Engine::Random::Range(kMinSpeed, kMaxSpeed);
            fish->SetLocalScale({1, 1, 1});
        }
    }
}
