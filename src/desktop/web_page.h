// One HTML page, laid out by litehtml: text, pictures and links. It runs no scripts and fetches no
// style sheets. Positions are in pixels from the page's top left.
#pragma once

#include <memory>
#include <string>

#include "engine/graphics/painter.h"

class WebPage {
 public:
  // Starts to fetch the pictures that have http or https addresses.
  WebPage(const std::string& html, const std::string& url, Vec2 view_size);
  ~WebPage();

  // Takes in the pictures that have arrived, and lays the page out again if anything has changed.
  void Update(Vec2 view_size);
  bool IsLoading() const;

  float Height() const;
  // The absolute address of the link at that point; empty when there is none.
  std::string LinkAt(Vec2 point) const;
  // Paints the page from `scroll` pixels down into the view.
  void Paint(Painter& painter, const Rect& view, float scroll) const;

 private:
  class Container;

  std::unique_ptr<Container> m_Container;
};
