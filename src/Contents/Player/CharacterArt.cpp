#include "Contents/Player/CharacterArt.h"

#include <string>

#include "Contents/Player/Characters.h"
#include "Engine/Assets/Resources.h"
#include "Engine/Assets/Sprite.h"
#include "Engine/Assets/Texture2D.h"
#include "Engine/Render/Graphics.h"

namespace CharacterArt {
namespace {
int g_chosen = -1;

bool IsPiece(const std::string& path) {
    if (!path.starts_with("Characters/")) return false;
    const std::string name = path.substr(path.rfind('/') + 1);
    for (const char* piece : Characters::kPieces)
        if (name == piece) return true;
    return false;
}

template <class Each>
void ForEachPiece(int id, Each each) {
    if (id < 0 || id >= static_cast<int>(Characters::kNames.size())) return;
    for (const char* piece : Characters::kPieces)
        if (Engine::Sprite* sprite = Engine::Resources::Load<Engine::Sprite>(Characters::Folder(id) + piece))
            if (sprite->texture()) each(sprite->texture());
}
}  // namespace

void DecodeOnDemand() {
    Engine::Texture2D::DecodeOnDemand(IsPiece);
    g_chosen = -1;
}

void Choose(int id) {
    if (id != g_chosen)
        ForEachPiece(g_chosen, [](const Engine::Texture2D* t) { Engine::Graphics::Unload(t); });
    g_chosen = id;
    ForEachPiece(id, [](const Engine::Texture2D* t) { t->Prefetch(); });
}

int chosen() {
    return g_chosen;
}

}  // namespace CharacterArt
