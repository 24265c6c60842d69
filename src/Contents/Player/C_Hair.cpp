#include "Contents/Player/C_Hair.h"

#include <cmath>
#include <string>

#include "Contents/Mananger/C_Sprite.h"
#include "Engine/Assets/Sprite.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Scene/Transform.h"

namespace {

constexpr float kRadToDeg = 57.29578f;
constexpr float kScissorsSpeed = 0.5f;  // length per second of contact
constexpr float kGrowStep = 0.05f;      // per extension call
constexpr float kPullReach = 2.5f;      // towel and comb: length per unit of distance to the lock
constexpr float kPullStart = 0.15f;     // a lock stretched further than this is not pulled again
constexpr float kPullMax = 0.14f;       // a pull beyond rest + this snaps back
constexpr float kComboSnap = 0.09f;     // ... to rest + this for the comb
constexpr float kFlutterTime = 0.05f;   // dryer: timer value after each flip
constexpr float kFlutterSpeed = 1.5f;

// Unit direction from `from` to `to`, or (0, 0) when they (nearly) coincide.
Engine::Vector3 Direction(Engine::Vector3 from, Engine::Vector3 to) {
    const Engine::Vector3 d = to - from;
    const float length = d.magnitude();
    if (length > 1e-5f) return d / length;
    return {0, 0, 0};
}

float Distance2D(Engine::Vector3 a, Engine::Vector3 b) {
    return Engine::Vector2::Distance(Engine::Vector2(a), Engine::Vector2(b));
}

// The name part of a resource path: "Hair/Wave/W_7_1" -> "W_7_1".
std::string SpriteName(const Engine::Sprite* sprite) {
    if (!sprite) return {};
    const std::string& path = sprite->path();
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

void C_Hair::Bind(Engine::Fields& f) {
    f("m_xScale", m_xScale);
    f("m_yScaleHair", m_yScaleHair);
    f("m_zPosTarget", m_zPosTarget);
    f("m_time", m_time);
    f("mt_trans", mt_trans);
    f("mt_transParent", mt_transParent);
    f("ms_hair", ms_hair);
    f("m_idHair", m_idHair);
    f("m_idPlaice", m_idPlaice);
    f("m_idColor", m_idColor);
    f("m_used", m_used);
    f("m_usedCombo", m_usedCombo);
}

C_Hair* C_Hair::f_Activ(float _zPosForvard, float _zPosCenter) {
    if (!mt_trans)
        FirstActivation(_zPosForvard, _zPosCenter);
    else
        Reset();
    return this;
}

void C_Hair::FirstActivation(float zForvard, float zCenter) {
    Engine::Transform* trans = transform();
    Engine::Transform* pivot = trans->parent();
    if (!pivot) {
        Engine::Debug::LogError(
            Engine::Str("C_Hair ", name(), ": the strand has no pivot parent; left inactive"));
        return;
    }
    // Set only once a pivot is found. f_Activ and Ready go by mt_trans, so a strand without a
    // pivot has its tool actions ignored and tries again at the next f_Activ.
    mt_trans = trans;
    mt_transParent = pivot;
    ms_hair = GetComponent<Engine::SpriteRenderer>();
    if (!ms_hair)
        Engine::Debug::LogWarning(Engine::Str("C_Hair ", name(), ": no sprite renderer on the strand"));

    const std::array<int, 3> ids = C_Sprite::f_HairID(SpriteName(ms_hair ? ms_hair->sprite : nullptr));
    // f_HairID answers in the order style, shape, colour, hence the crossed indexes.
    m_idHair = ids[1];
    m_idPlaice = ids[0];
    m_idColor = ids[2];

    // The editor gives the length to the pivot; from here on it lives on the lock.
    mt_trans->SetLocalScale({mt_trans->localScale().x, mt_transParent->localScale().y, 1});
    // Must follow the copy above, or the length would be lost. A pivot with y scale 0.8 ends as
    // pivot 1, lock 0.8 and rest length 0.8.
    mt_transParent->SetLocalScale({mt_transParent->localScale().x, 1, 1});
    m_xScale = mt_transParent->localScale().x;
    m_yScaleHair = mt_trans->localScale().y;

    // Sorts the strand into a depth layer. With zForvard 1 and zCenter 2, a z of 0.5 gives 0.8,
    // 1.5 gives 1.9 and 2.5 gives 3; a z of exactly 2 leaves m_zPosTarget as it was.
    const float z = mt_trans->position().z;
    if (z < zForvard)
        m_zPosTarget = zForvard - 0.2f;
    else if (z < zCenter)
        m_zPosTarget = zCenter - 0.1f;
    else if (z > zCenter)
        m_zPosTarget = zCenter + 1.0f;

    // Taken last, when ids, scales and depth are settled, because Reset restores from it.
    s_info.f_Init(*this);
}

void C_Hair::Reset() {
    m_idHair = s_info.m_idHair;
    // Forget the current ids so that both setters below apply.
    m_idPlaice = -1;
    m_idColor = -1;
    // With the colour still at -1 this only stores the style; the colour setter then finds both
    // ids in range and applies the sprite once.
    f_SetPlaice(s_info.m_idPlaice);
    f_SetColor(s_info.m_idColor);
    mt_trans->SetLocalScale({s_info.m_scale.x, s_info.m_scale.y, 1});
    mt_transParent->SetLocalScale({s_info.m_scaleParent.x, s_info.m_scaleParent.y, 1});
    mt_transParent->SetLocalAngle(s_info.m_rotate);
    m_xScale = mt_transParent->localScale().x;
    m_yScaleHair = mt_trans->localScale().y;
    // The depth moves change only the pivot's z, so x and y need no restoring.
    const Engine::Vector3 p = mt_transParent->localPosition();
    mt_transParent->SetLocalPosition({p.x, p.y, s_info.m_zPos});
}

void C_Hair::f_SetPlaice(int idPlaice) {
    if (idPlaice == m_idPlaice) return;
    // An id out of range is still stored, but the sprite stays until both ids are valid.
    const bool apply = idPlaice >= 0 && idPlaice < 3 && m_idColor >= 0 && m_idColor < 8;
    m_idPlaice = idPlaice;
    if (apply) ApplySprite();
}

void C_Hair::f_SetColor(int idColor) {
    if (idColor == m_idColor) return;
    const bool apply = idColor >= 0 && idColor < 8 && m_idPlaice >= 0 && m_idPlaice < 3;
    m_idColor = idColor;
    if (apply) ApplySprite();
}

void C_Hair::ApplySprite() {
    if (m_idHair < 0 || m_idHair > 2) return;
    C_Sprite* catalogue = C_Sprite::mc_this;
    if (!catalogue || !ms_hair) {
        WarnOnce("sprite",
                 Engine::Str("C_Hair ", name(), ": ", catalogue ? "no sprite renderer" : "no hair catalogue",
                             "; the strand keeps its sprite"));
        return;
    }
    const int index = 8 * m_idPlaice + m_idColor;
    Engine::Sprite* sprite = m_idHair == 0   ? catalogue->f_Hair_0(index)
                             : m_idHair == 1 ? catalogue->f_Hair_1(index)
                                             : catalogue->f_Hair_2(index);
    ms_hair->sprite = sprite;
}

bool C_Hair::Ready(const char* action) {
    if (mt_trans && mt_transParent) return true;
    WarnOnce("never activated",
             Engine::Str("C_Hair ", name(), ": ", action, " on a strand never activated; ignored"));
    return false;
}

float C_Hair::PivotDistance2D(Engine::Vector3 pos) const {
    return Distance2D(mt_transParent->position(), pos);
}

void C_Hair::SetPivotWorldZ(float z) {
    const Engine::Vector3 p = mt_transParent->position();
    mt_transParent->SetPosition({p.x, p.y, z});
}

void C_Hair::f_Shower(Engine::Vector2) {
    if (!Ready("f_Shower")) return;
    // A higher pivot gets a lower z: with a target of 3, a pivot at y 2 goes to 2.8.
    SetPivotWorldZ(m_zPosTarget - mt_transParent->position().y / 10.0f);
    mt_trans->SetLocalScale({1, m_yScaleHair, 1});
    mt_transParent->SetLocalRotation(Engine::Quaternion{0, 0, 1, 0});
}

void C_Hair::PullTowards(Engine::Vector3 _pos) {
    const Engine::Vector3 n = Direction(mt_transParent->position(), _pos);
    // Turns the pivot's up axis towards _pos: straight up gives 0 degrees, to the right gives -90.
    mt_transParent->SetAngle(std::atan2(-n.x, n.y) * kRadToDeg);
    const Engine::Vector3 s = mt_trans->localScale();
    // A point 0.5 away asks for 2.5 * 0.5 = 1.25. The callers then cut back anything beyond rest +
    // 0.14, which is below the 0.15 tested here, so the next call can pull again.
    if (s.y <= m_yScaleHair + kPullStart)
        mt_trans->SetLocalScale({s.x, kPullReach * Distance2D(mt_trans->position(), _pos), s.z});
}

void C_Hair::f_Towel(Engine::Vector3 _pos) {
    if (!Ready("f_Towel")) return;
    PullTowards(_pos);
    const Engine::Vector3 s = mt_trans->localScale();
    // With rest length 1, a pull to 1.25 exceeds 1.14 and drops back to 1; a pull to 1.1 stands.
    if (s.y > m_yScaleHair + kPullMax) mt_trans->SetLocalScale({s.x, m_yScaleHair, s.z});
    SetPivotWorldZ(m_zPosTarget - PivotDistance2D(_pos) / 20.0f);
}

void C_Hair::f_DoneTowel() {
    // Cleared before the check, so that a strand never activated is released too.
    m_used = false;
    if (!Ready("f_DoneTowel")) return;
    const Engine::Vector3 s = mt_trans->localScale();
    mt_trans->SetLocalScale({s.x, m_yScaleHair, s.z});
}

void C_Hair::f_Combo(Engine::Vector3 _pos) {
    if (!Ready("f_Combo")) return;
    PullTowards(_pos);
    const Engine::Vector3 s = mt_trans->localScale();
    // The comb keeps some stretch: with rest length 1, a pull to 1.25 falls to 1.09 instead of 1.
    if (s.y > m_yScaleHair + kPullMax) mt_trans->SetLocalScale({s.x, m_yScaleHair + kComboSnap, s.z});
}

void C_Hair::f_ComboPos(Engine::Vector3 _pos) {
    if (!Ready("f_ComboPos")) return;
    SetPivotWorldZ(m_zPosTarget - PivotDistance2D(_pos) / 20.0f);
}

int C_Hair::f_Scissors() {
    if (!Ready("f_Scissors")) return m_idColor;
    Engine::Vector3 s = mt_trans->localScale();
    if (s.y > kMinLength) {
        // The cut is taken from the rest length, not from the lock's current scale, so a stretched
        // lock falls back at once. At 0.5 per second, going from 1 to 0.3 takes 1.4 s of contact.
        m_yScaleHair -= kScissorsSpeed * Engine::Time::deltaTime;
        s.y = m_yScaleHair;
        mt_trans->SetLocalScale(s);
    }
    // Catches the overshoot of the last cut: 0.305 less 0.01 gives 0.295, which is set to 0.3.
    if (s.y < kMinLength) {
        m_yScaleHair = kMinLength;
        s.y = kMinLength;
        mt_trans->SetLocalScale(s);
    }
    return m_idColor;
}

void C_Hair::f_UsedHairdryer(Engine::Vector3 pos) {
    if (!Ready("f_UsedHairdryer")) return;
    const Engine::Vector3 n = Direction(mt_transParent->position(), pos);
    // The signs are opposite to those in PullTowards, so the strand points away from the dryer: a
    // dryer straight above gives 180 degrees.
    mt_transParent->SetAngle(std::atan2(n.x, -n.y) * kRadToDeg);
    m_time -= kFlutterSpeed * Engine::Time::deltaTime;
    // The timer falls from 0.05 at 1.5 per second, so the strand flips about every 0.033 s of
    // contact.
    if (m_time < 0) {
        m_time = kFlutterTime;
        m_xScale = -m_xScale;
    }
    mt_transParent->SetLocalScale({m_xScale, mt_transParent->localScale().y, 1});
    SetPivotWorldZ(m_zPosTarget + PivotDistance2D(pos) / 20.0f);
}

void C_Hair::f_HairExtensions() {
    if (!Ready("f_HairExtensions")) return;
    Engine::Vector3 s = mt_trans->localScale();
    // By the rest length: a comb can leave the lock pulled short of it, and growing from that pull again
    // and again would take the strand past its limit.
    if (m_yScaleHair < kMaxGrowLength) {
        // The limit is tested before the step, so 1.48 grows to 1.53 and then stays. The step is
        // per call, not per second.
        m_yScaleHair += kGrowStep;
        s.y = m_yScaleHair;
        mt_trans->SetLocalScale(s);
    }
}
