#pragma once

#include "services/local_services.h"
#include "support/fault_server.h"

// The real services at Address(), and at Url() a proxy in front of them that can misbehave.
class ProxiedServices : public LocalServices, public FaultServer {
 public:
  explicit ProxiedServices(const LocalServicesOptions& options)
      : LocalServices(options), FaultServer(ProxyTo(Address())) {}

  // For a game that reaches the game server through the proxy.
  Json ProxiedSettings() const {
    Json settings = ClientSettings();
    settings.Set("game_server", Url());
    return settings;
  }
};
