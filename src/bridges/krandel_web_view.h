// A web page that floats above the game. The web-view plugin draws it; this component keeps its
// rectangle on the screen equal to that of the box collider on the same object.
#pragma once

#include <optional>
#include <string>

#include "bridges/plugin.h"
#include "engine/graphics/camera.h"
#include "engine/scene/component.h"

class KrandelWebView : public Component {
 public:
  static constexpr char PLUGIN_CLASS[] = "jp.co.vesko.webviewplugin.WebViewPlugin";

  static void Describe(Fields<KrandelWebView>& fields);

  // Loading shows the view. An address that is not http or https is refused.
  void LoadURL(const std::string& url);
  // The plugin cannot cancel; the next load replaces the page.
  void CancelLoading() {}
  void SetVisibility(bool visible);
  void SetJavaScriptEnabled(bool enabled);
  // In screen pixels from the top left.
  void SetPosition(float x, float y);
  void SetSize(float width, float height);
  Rect CalcScreenViewRect() const;

 private:
  void OnCreate() override;
  void LateUpdate() override { SetNativeView(); }
  void OnDestroy() override { SetVisibility(false); }

  // Tells the plugin if the rectangle has changed.
  void SetNativeView();

  std::string m_Url;
  Ref<Camera> m_ViewCamera;  // the main camera unless set
  bool m_IsLoadOnAwake = false;
  bool m_EnableJavascript = false;
  std::optional<Rect> m_LastRect;
  PluginHandle m_NativeWebView;
};

// Takes the plugin's messages. It goes on the web view's object.
class KrandelWebViewEventListener : public Component {
 public:
  static void Describe(Fields<KrandelWebViewEventListener>& fields);

 protected:
  // Opens the page outside the game.
  virtual void OnClickURL(const std::string& url);
  virtual void OnLoadStart(const std::string& url);
  virtual void OnLoadFinish(const std::string& url);
  virtual void OnLoadFailed(const std::string& description);
};
