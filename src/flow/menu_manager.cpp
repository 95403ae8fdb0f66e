/*
 * Keeps a stack of game states and shows the screen of the one on top. onStart fills the table
 * from state to screen and pushes the initial state; after that PushMenu and PopMenu change the
 * stack, raise the state event, show the screen and then set the game manager's states, in that
 * order. In Objects mode the screens in the table are themselves switched on and off. In Templates
 * mode a screen that is not live is built as a copy, recorded in createdMenus, and hiding it
 * destroys the copy.
 */
#include "flow/menu_manager.h"

#include <string>

#include "flow/single_instance.h"
#include "platform/log.h"

namespace lovelines {
namespace {
std::string stateName(GameState g) { return std::to_string(static_cast<int32_t>(g)); }
}  // namespace

// Defined here because menu_manager.h already includes base_menu.h, which cannot include it back.
void BaseMenu::BackBtnPressed() { made<MenuManager>().PopMenu(); }

MenuManager* MenuManager::Instance() { return lookUpInstance<MenuManager>(); }

void MenuManager::onCreate() {
    if (!keepIfFirst(*this, "MenuManager")) return;
    // Takes no action, as its handler says.
    made<GameManager>().attachGameStateChanged([](GameState) {});
}

void MenuManager::onStart() {
    PopulateMenuHashTable();
    // With the stack empty, the first push hides nothing and cannot be refused as already on top.
    navigationStack.clear();
    HideAllMenus();
    PushMenu(made<GameManager>().initialState);
}

void MenuManager::PopulateMenuHashTable() {
    menuTable.clear();
    createdMenus.clear();
    for (BaseMenu* bm : menus) {
        if (!bm) continue;
        menuTable[bm->state] = bm;
        bm->object().setActive(true);
        bm->object().setActive(false);
    }
}

BaseMenu* MenuManager::GetMenuForState(GameState g) {
    auto it = menuTable.find(g);
    return it == menuTable.end() ? nullptr : it->second;
}

// Needs a stack that is not empty; PushMenu tests for that, and PopMenu leaves at least one state.
GameState MenuManager::NavigationStackPeek() const { return navigationStack.back(); }

BaseMenu* MenuManager::LiveMenu(GameState g) {
    if (mode == Mode::Objects) return GetMenuForState(g);
    auto it = createdMenus.find(g);
    return it == createdMenus.end() ? nullptr : it->second.get();
}

void MenuManager::InformGameManager(GameState g) { made<GameManager>().ChangeGameStateTo(g); }

// Called last, so event handlers and the screen being shown still read the old current state.
// Going from LevelSelection (1) to GameplayScreen (3), they see 1; afterwards the previous state
// is 1 and the current one 3.
void MenuManager::setStates(GameState g) {
    GameManager& gm = made<GameManager>();
    gm.previousState = gm.currentState;
    gm.currentState = g;
}

void MenuManager::PushMenu(GameState g) {
    BaseMenu* s = GetMenuForState(g);
    if (!s) {
        engine::log("MenuManager: no screen for state " + stateName(g) + "; nothing is shown");
        return;
    }
    // Two callers can ask for the same screen in one moment (a button and a timer); a second
    // copy under the first would be seen again after the first is closed.
    if (!navigationStack.empty() && navigationStack.back() == g) {
        engine::log("MenuManager: state " + stateName(g) +
                    " is already on top; it is not pushed again");
        return;
    }
    if (!s->isPopup && !navigationStack.empty()) HideMenu(GetMenuForState(NavigationStackPeek()));
    navigationStack.push_back(g);
    InformGameManager(g);
    ShowMenu(s);
    setStates(g);
}

void MenuManager::PopMenu() {
    if (navigationStack.size() < 2) {
        engine::log("MenuManager: nothing to go back to; the screen stays");
        return;
    }
    HideMenu(GetMenuForState(NavigationStackPeek()));
    navigationStack.pop_back();
    GameState a = NavigationStackPeek();
    InformGameManager(a);
    // Under a closed popup the screen was never hidden, so this only runs its hooks and setActive
    // once more. In Templates mode a screen that a push had hidden is built anew.
    ShowMenu(GetMenuForState(a));
    setStates(a);
}

void MenuManager::ShowMenu(BaseMenu* bm) {
    if (!bm) return;
    if (mode == Mode::Objects) {
        bm->MenuWillAppear();
        bm->object().setActive(true);
        bm->MenuDidAppear();
        return;
    }
    if (mode != Mode::Templates) return;
    if (BaseMenu* live = LiveMenu(bm->state)) {
        live->MenuWillAppear();
        live->object().setActive(true);
        live->MenuDidAppear();
        return;
    }
    if (!bm->buildCopy) {
        engine::log("MenuManager: the screen of state " + stateName(bm->state) +
                    " cannot be built");
        return;
    }
    std::unique_ptr<engine::Object> tree = bm->buildCopy(*scene());
    engine::Object* parent = scene()->findWithTag("Canvas");
    cam = parent;
    tree->localScale = {1, 1, 1};
    tree->localPosition = {0, 0, 0};
    engine::Object& copy = scene()->adopt(std::move(tree), parent);
    BaseMenu* live = copy.get<BaseMenu>();
    if (!live) {
        engine::log("MenuManager: the copy of state " + stateName(bm->state) + " has no screen");
        scene()->destroy(copy);
        return;
    }
    live->MenuWillAppear();
    copy.setActive(true);
    live->MenuDidAppear();
    // Recorded last, so LiveMenu does not find the copy while it is being activated.
    createdMenus[bm->state] = live;
}

void MenuManager::HideMenu(BaseMenu* bm) {
    if (!bm) return;
    if (mode == Mode::Objects) {
        bm->MenuWillDisappear();
        bm->object().setActive(false);
        bm->MenuDidDisappear();
        return;
    }
    if (mode != Mode::Templates) return;
    BaseMenu* live = LiveMenu(bm->state);
    if (!live) return;
    live->MenuWillDisappear();
    live->object().setActive(false);
    live->MenuDidDisappear();
    createdMenus.erase(bm->state);
    scene()->destroy(live->object());
}

void MenuManager::HideAllMenus() {
    // HideMenu erases from createdMenus, not from menuTable, so the loop's iterators stay valid.
    for (auto& [state, bm] : menuTable) HideMenu(bm);
}

}  // namespace lovelines
