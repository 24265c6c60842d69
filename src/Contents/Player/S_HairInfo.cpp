/*
 * Records a strand as plain values, so later changes to its transforms leave the record untouched;
 * depth and angle come from the pivot, scale from both pivot and strand.
 */
#include "Contents/Player/S_HairInfo.h"

#include "Contents/Player/C_Hair.h"
#include "Engine/Scene/Transform.h"

void S_HairInfo::f_Init(const C_Hair& _hairs) {
    const Engine::Vector3 scale = _hairs.mt_trans->localScale();
    const Engine::Vector3 scaleParent = _hairs.mt_transParent->localScale();
    m_scale = {scale.x, scale.y};
    m_zPos = _hairs.mt_transParent->localPosition().z;
    m_scaleParent = {scaleParent.x, scaleParent.y};
    m_rotate = _hairs.mt_transParent->localAngle();
    m_idHair = _hairs.m_idHair;
    m_idPlaice = _hairs.m_idPlaice;
    m_idColor = _hairs.m_idColor;
}
