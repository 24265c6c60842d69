#pragma once
// Where an icon sits on its page; scene data only.
enum class EIconPosition : int { _LEFT = 0, _CENTER = 1, _RIGHT = 2, _TOP = 3, _BOTTON = 4 };
