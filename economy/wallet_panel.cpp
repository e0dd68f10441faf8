#include "economy/wallet_panel.h"

#include "economy/data_manager_wallet.h"
#include "economy/hud_widgets.h"
#include "engine/scene.h"

namespace town {

DataManager& BuildWallet(engine::GameObject& canvas) {
  engine::GameObject& moneyPanel = hud::Panel(canvas, "Money", hud::kTopLeft, {40.0f, -40.0f}, {460.0f, 120.0f});
  engine::Label& money = hud::Caption(moneyPanel, "MoneyText", "0", 64.0f);

  engine::GameObject& notice =
      hud::Panel(canvas, "InfoText", hud::kTop, {0.0f, -200.0f}, {1000.0f, 120.0f}, {0.75f, 0.15f, 0.15f, 0.9f});
  hud::Caption(notice, "Text", kNotEnoughMoneyText, 56.0f);
  notice.SetActive(false);

  engine::GameObject& manager = canvas.GetScene().CreateObject("DataManager");
  manager.SetActive(false);
  DataManager& wallet = manager.AddComponent<DataManager>();
  wallet.MoneyText = &money;
  wallet.InfoText = &notice;
  manager.SetActive(true);
  return wallet;
}

}  // namespace town
