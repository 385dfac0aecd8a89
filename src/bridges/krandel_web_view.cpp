/*
 * Drives a native web view from a scene component and handles what the plugin reports back.
 * OnCreate builds the plugin object, configures it and may load the first page; after that each
 * LateUpdate compares the collider's screen rectangle with the last one sent and passes on
 * changes. Results come back as messages to the object's name, where the listener component picks
 * them up.
 */
#include "bridges/krandel_web_view.h"

#include "bridges/links.h"
#include "engine/physics/collider.h"
#include "engine/scene/fields.h"
#include "framework/debug.h"

void KrandelWebView::Describe(Fields<KrandelWebView>& fields) {
  fields("url", &KrandelWebView::m_Url);
  fields("viewCamera", &KrandelWebView::m_ViewCamera);
  fields("isLoadOnAwake", &KrandelWebView::m_IsLoadOnAwake);
  fields("enableJavascript", &KrandelWebView::m_EnableJavascript);
}

void KrandelWebView::OnCreate() {
  m_NativeWebView = PluginHandle::Construct(PLUGIN_CLASS);
  // The plugin gets the object's name once, here, as the address for its messages; an object
  // renamed later would no longer receive them.
  m_NativeWebView.Call("init", Name());
  SetJavaScriptEnabled(m_EnableJavascript);
  SetNativeView();
  // Loading comes last so that the JavaScript setting and the rectangle are in place before the
  // first page starts.
  if (m_IsLoadOnAwake && !m_Url.empty()) LoadURL(m_Url);
}

void KrandelWebView::LoadURL(const std::string& url) {
  if (Links::IsWebAddress(url)) {
    m_NativeWebView.Call("load", url);
  } else {
    // A refusal takes the same route as a plugin message, so the listener hears of it at the start
    // of the next frame and not inside this call.
    Plugins::PostMessage(Name(), "OnLoadFailed", "not a web address: " + url);
  }
}

void KrandelWebView::SetVisibility(bool visible) { m_NativeWebView.Call("setVisibility", visible); }

void KrandelWebView::SetJavaScriptEnabled(bool enabled) {
  m_NativeWebView.Call("setJavaScriptEnabled", enabled);
}

void KrandelWebView::SetPosition(float x, float y) {
  m_NativeWebView.Call("setPosition", static_cast<int>(x), static_cast<int>(y));
}

void KrandelWebView::SetSize(float width, float height) {
  m_NativeWebView.Call("setSize", static_cast<int>(width), static_cast<int>(height));
}

Rect KrandelWebView::CalcScreenViewRect() const {
  const Ref<Camera> camera = m_ViewCamera ? m_ViewCamera : Camera::Main();
  if (!camera) return {};
  const Shape& box = GetComponent<Collider>()->GetShape();
  const Rect world =
      Rect::Around(Object().Position().XY() + box.offset, box.size * Object().LocalScale().XY());
  const Vec2 bottom_left = camera->WorldToScreen(world.min);
  const Vec2 top_right = camera->WorldToScreen(world.max);
  const float height = Screen::Size().y;
  // World and camera y grow upwards while the plugin counts from the top, so y is flipped and the
  // top edge becomes the minimum. On a screen 1920 high, corners (100, 200) and (500, 800) give
  // (100, 1120) to (500, 1720).
  return {{bottom_left.x, height - top_right.y}, {top_right.x, height - bottom_left.y}};
}

void KrandelWebView::SetNativeView() {
  const Rect rect = CalcScreenViewRect();
  // Stores the new rectangle and compares the old one in a single step. The optional starts empty
  // and equals no rectangle, so the first call sends even an empty one.
  if (std::exchange(m_LastRect, rect) == rect) return;
  SetPosition(rect.min.x, rect.min.y);
  SetSize(rect.Size().x, rect.Size().y);
}

void KrandelWebViewEventListener::Describe(Fields<KrandelWebViewEventListener>& fields) {
  // The names must match the posted strings exactly; LoadURL above also posts "OnLoadFailed".
  fields.Message("OnClickURL", &KrandelWebViewEventListener::OnClickURL);
  fields.Message("OnLoadStart", &KrandelWebViewEventListener::OnLoadStart);
  fields.Message("OnLoadFinish", &KrandelWebViewEventListener::OnLoadFinish);
  fields.Message("OnLoadFailed", &KrandelWebViewEventListener::OnLoadFailed);
}

void KrandelWebViewEventListener::OnClickURL(const std::string& url) { Links::OpenUntrusted(url); }

void KrandelWebViewEventListener::OnLoadStart(const std::string& url) {
  Debug::Log(" *** OnLoadStart : " + url);
}

void KrandelWebViewEventListener::OnLoadFinish(const std::string& url) {
  Debug::Log(" *** OnLoadFinish : " + url);
}

void KrandelWebViewEventListener::OnLoadFailed(const std::string& description) {
  Debug::Log(" *** OnLoadFailed : " + description);
}
