#pragma once
// The instrument tray: which icon is picked and which working instrument object is on. At most one
// working object is active; picking another icon sends the previous one back to the table first.
// kNoInstrument (100) is the put-back. ClickOf maps an id to its pick click: 0 shampoo, 5 scissors, 7-9
// hair growth, 10 and up spray, any other id the plain click. The tray resets the bubble pool through its
// mc_bubleController.
#include <vector>

#include "Engine/Scene/Component.h"
#include "Engine/Scene/Fields.h"

class C_InstrumentButton;
class C_BubleController;

class C_InstrumentController : public Engine::Behaviour {
    COMPONENT_TYPE(C_InstrumentController)
public:
    // The id that stands for no instrument (a put-back); real ids are below it.
    static constexpr int kNoInstrument = 100;

    static inline C_InstrumentController* mc_this = nullptr;

    std::vector<Engine::GameObject*> mg_instrument;       // working objects by instrument id
    std::vector<C_InstrumentButton*> c_instrumentButton;  // every tray icon
    C_InstrumentButton* c_workInstrument = nullptr;       // the icon picked last
    C_BubleController* mc_bubleController = nullptr;      // the scene's bubble pool, reset with the tray

    void Bind(Engine::Fields& f) override;
    void OnDestroy() override;

    // At every visit start and return to the menu; c_workInstrument is kept.
    void f_Init();
    void f_DiactivInstrument();
    // Picks `_idInstrument` for `_workInstrument`, or puts the current one back with kNoInstrument.
    void f_ChoiseInstrument(int _idInstrument, C_InstrumentButton* _workInstrument);
    // Before a table pan: the instrument goes back and the character idles.
    void f_MuveBg();
    void f_Saund(int _idInstrument);

    // The UI click of an instrument id; -1 for none.
    static int ClickOf(int _idInstrument);
};
