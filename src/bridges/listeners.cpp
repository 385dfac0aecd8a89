/*
 * Remembers that Escape was pressed and asks the world to quit once an ad reports that it has
 * closed.
 */
#include "bridges/listeners.h"

#include "engine/input/input.h"
#include "engine/scene/fields.h"

void ApplipromotionListener::Describe(Fields<ApplipromotionListener>& fields) {
  fields.Message("imobileSdkAdsSpotDidClose", &ApplipromotionListener::OnAdClose);
  fields.Message("OnAdClose", &ApplipromotionListener::OnAdClose);
  fields.Message("buttonReady", &ApplipromotionListener::buttonReady);
}

void ApplipromotionListener::Update() {
  // Stays set from then on, so the press may come well before the closing message.
  if (Input::KeyPressed(Key::Escape)) m_IsQuit = true;
}

void ApplipromotionListener::OnAdClose() {
  if (m_IsQuit) World::Current().RequestQuit();
}
