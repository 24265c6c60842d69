// artsheet --resources DIR [--contact-sheet FILE] [--animals FILE]
// Draws the contact sheet of every sprite and the preview of the seated animals with their first hairdos.
#include <cstdio>
#include <string>

#include "ArtSheet.h"
#include "Engine/Assets/Resources.h"

int main(int argc, char** argv) {
    std::string resources, sheet, animals;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string arg = argv[i];
        if (arg == "--resources")
            resources = argv[i + 1];
        else if (arg == "--contact-sheet")
            sheet = argv[i + 1];
        else if (arg == "--animals")
            animals = argv[i + 1];
        else {
            std::fprintf(stderr, "artsheet: unknown option %s\n", arg.c_str());
            return 2;
        }
    }
    if (resources.empty() || (sheet.empty() && animals.empty()) || argc % 2 == 0) {
        std::fprintf(stderr, "usage: artsheet --resources DIR [--contact-sheet FILE] [--animals FILE]\n");
        return 2;
    }
    Engine::Resources::SetRoot(resources);
    bool ok = true;
    if (!sheet.empty()) ok = ArtSheet::WriteContactSheet(sheet) && ok;
    if (!animals.empty()) ok = ArtSheet::WriteAnimalPreview(animals) && ok;
    return ok ? 0 : 1;
}
