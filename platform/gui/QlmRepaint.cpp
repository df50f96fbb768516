/*
 * Counts nested Painting scopes in a static counter; Now repaints synchronously only while that
 * count is zero.
 */
#include "platform/gui/QlmRepaint.h"

#include <QWidget>

int QlmRepaint::Depth = 0;

void QlmRepaint::Now(QWidget* widget) {
  if (!widget || !widget->isVisible()) return;
  if (Depth > 0) {
    widget->update();
    return;
  }
  widget->repaint();
}

QlmRepaint::Painting::Painting() { ++Depth; }

QlmRepaint::Painting::~Painting() { --Depth; }
