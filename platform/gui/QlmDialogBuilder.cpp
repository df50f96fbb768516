/*
 * Builds a dialog's Qt controls from a template and works with them afterwards. Build sets the
 * dialog's font and caption and derives base units from the font. It fixes the dialog's size and
 * creates each item's control at its template rectangle converted to pixels, tagging it with the
 * item's identifier. Clicks go back through the command callback and list selection changes
 * through notify. SetText, Text, LimitText, SetCheck and GetCheck pick their behaviour from the
 * widget's Qt type. They convert between the program's CRLF line ends and Qt's, and drop mnemonic
 * ampersands for statics.
 */
#include "platform/gui/QlmDialogBuilder.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTableWidget>
#include <QTextCursor>
#include <QTextDocument>
#include <QWidget>
#include <cmath>

#include "platform/gui/QlmControlStyles.h"
#include "platform/gui/QlmEditWidget.h"
#include "platform/gui/QlmQtText.h"

namespace QlmDialogBuilder {

namespace {

constexpr const char* ControlIdProperty = "qlmControlId";
constexpr const char* MaxCharsProperty = "qlmMaxChars";
constexpr const char* SortedListProperty = "qlmSortedList";

// As the system's MulDiv: rounded half away from zero.
int MulDiv(int value, int numerator, int denominator) {
  // MulDiv(3, 7, 4) is 5.25, giving 5; MulDiv(2, 7, 4) is 3.5, giving 4; -3.5 gives -4.
  return static_cast<int>(std::lround(static_cast<double>(value) * numerator / denominator));
}

// Statics show "&&" as one ampersand and drop a single one.
QString WithoutMnemonics(const QString& text) {
  QString shown;
  for (qsizetype i = 0; i < text.size(); ++i) {
    // "a&b" shows "ab" and "a&&b" shows "a&"+"b"; a lone trailing ampersand is kept.
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    shown += text[i];
  }
  return shown;
}

Qt::Alignment HorizontalAlignment(DWORD style) {
  // When both SS_CENTER and SS_RIGHT are set, centring wins.
  if (style & SS_CENTER) return Qt::AlignHCenter;
  if (style & SS_RIGHT) return Qt::AlignRight;
  return Qt::AlignLeft;
}

// Sends a left click on a notifying static to the dialog; a disabled one
// takes no click (Qt hands its mouse events to the filter all the same).
class ClickFilter : public QObject {
public:
  // Parented to the control, so the filter is deleted with it.
  ClickFilter(QWidget* control, std::function<void()> clicked) : QObject(control), Clicked(std::move(clicked)) {}

  bool eventFilter(QObject* control, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
        static_cast<QWidget*>(control)->isEnabled()) {
      this->Clicked();
    }
    return false;
  }

private:
  std::function<void()> Clicked;
};

// Sends a left double click on a notifying list to the dialog.
class DoubleClickFilter : public QObject {
public:
  DoubleClickFilter(QWidget* control, std::function<void()> doubleClicked)
      : QObject(control), DoubleClicked(std::move(doubleClicked)) {}

  // Notifies once the list has handled the click, so that the entry under the pointer is selected.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonDblClick &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
      QMetaObject::invokeMethod(this, this->DoubleClicked, Qt::QueuedConnection);
    }
    return false;
  }

private:
  std::function<void()> DoubleClicked;
};

QWidget* MakeStatic(const QlmDialogItem& item, QWidget* dialog, const std::function<void()>& clicked) {
  // Plain text, so markup in a caption is shown as written.
  auto* label = new QLabel(WithoutMnemonics(QlmQtText::ToQt(item.Text)), dialog);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(HorizontalAlignment(item.Style) | Qt::AlignTop);
  label->setWordWrap(true);
  // With both WS_BORDER and SS_SUNKEN set, the sunken panel wins.
  if (item.Style & WS_BORDER) label->setFrameStyle(QFrame::Box | QFrame::Plain);
  if (item.Style & SS_SUNKEN) label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  if (item.Style & SS_NOTIFY) label->installEventFilter(new ClickFilter(label, clicked));
  return label;
}

// Lines end with CRLF inside the program's texts, as the system's edits give them.
QString ToEditLines(const QString& text) {
  QString lines = text;
  // "a\r\nb" becomes "a\nb"; a lone carriage return is kept.
  lines.replace("\r\n", "\n");
  return lines;
}

// The edit's text as typed: its paragraph and line breaks become CRLF and
// every other character stays (toPlainText would turn a no-break space
// into a plain one).
QString FromEditLines(const QPlainTextEdit& edit) {
  QString lines = edit.document()->toRawText();
  lines.replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
  // Lines "a" and "b" come back as "a\r\nb".
  lines.replace("\n", "\r\n");
  return lines;
}

QWidget* MakeMultiLineEdit(const QlmDialogItem& item, QWidget* dialog) {
  auto* edit = new QPlainTextEdit(dialog);
  // Tab moves the focus instead of inserting a tab character.
  edit->setTabChangesFocus(true);
  edit->setReadOnly((item.Style & ES_READONLY) != 0);
  // With WS_VSCROLL the bar always shows; otherwise it never does.
  edit->setVerticalScrollBarPolicy((item.Style & WS_VSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  if (!(item.Style & WS_BORDER)) edit->setFrameStyle(QFrame::NoFrame);
  return edit;
}

QWidget* MakeEdit(const QlmDialogItem& item, QWidget* dialog) {
  if (item.Style & ES_MULTILINE) return MakeMultiLineEdit(item, dialog);
  auto* edit = new QlmEditWidget(dialog);
  edit->ApplyStyle(item.Style, 0);
  return edit;
}

QWidget* MakeListBox(const QlmDialogItem& item, QWidget* dialog, const std::function<void()>& doubleClicked,
                     const std::function<void()>& selectionChanged) {
  auto* list = new QListWidget(dialog);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setFrameStyle(item.Style & WS_BORDER ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
  list->setVerticalScrollBarPolicy(item.Style & WS_VSCROLL ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  list->setHorizontalScrollBarPolicy(item.Style & WS_HSCROLL ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  // Only a flag for IsSortedList; the list widget itself is not set to sort.
  list->setProperty(SortedListProperty, (item.Style & LBS_SORT) != 0);
  // A double click anywhere in the list notifies, also off the entries.
  if (item.Style & LBS_NOTIFY) {
    // The filter goes on the viewport, which receives the list's mouse events. A double click
    // sends the list's command through the click callback.
    list->viewport()->installEventFilter(new DoubleClickFilter(list, doubleClicked));
    // A selection change sends notify(id, LBN_SELCHANGE); the dialog as context ends the
    // connection when the dialog goes.
    QObject::connect(list, &QListWidget::itemSelectionChanged, dialog, selectionChanged);
  }
  return list;
}

// Rows of text under column headings; the program fills it, the user only selects.
QWidget* MakeListView(const QlmDialogItem& item, QWidget* dialog) {
  auto* table = new QTableWidget(dialog);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionMode(QAbstractItemView::SingleSelection);
  table->setSelectionBehavior(QAbstractItemView::SelectItems);
  table->setShowGrid(false);
  table->setWordWrap(false);
  table->verticalHeader()->hide();
  // Rows are two pixels taller than the font.
  table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 2);
  table->horizontalHeader()->setStretchLastSection(false);
  table->setFrameStyle(item.Style & WS_BORDER ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
  return table;
}

QAbstractButton* MakeButton(const QlmDialogItem& item, QWidget* dialog, QButtonGroup*& radios) {
  const QString text = QlmQtText::ToQt(item.Text);
  switch (item.Kind) {
    case QlmControlKind::CheckBox:
      return new QCheckBox(text, dialog);
    case QlmControlKind::RadioButton: {
      auto* radio = new QRadioButton(text, dialog);
      // Exclusivity comes from the QButtonGroup rather than from the radios' parent, so radios
      // that share a parent can still form separate groups.
      radio->setAutoExclusive(false);
      // The group is made by the first radio after the start or after a WS_GROUP item, and later
      // radios join it.
      if (!radios) radios = new QButtonGroup(dialog);
      radios->addButton(radio);
      return radio;
    }
    default: {
      auto* button = new QPushButton(text, dialog);
      button->setDefault((item.Style & BS_DEFPUSHBUTTON) != 0);
      return button;
    }
  }
}

QWidget* MakeControl(const QlmDialogItem& item, QWidget* dialog, const std::function<void(UINT)>& command,
                     const std::function<void(UINT, UINT)>& notify, QButtonGroup*& radios) {
  const UINT id = item.ID;
  // Captured by value, so the callbacks stay valid after Build returns.
  auto clicked = [command, id] { command(id); };
  switch (item.Kind) {
    case QlmControlKind::Static:
      return MakeStatic(item, dialog, clicked);
    case QlmControlKind::Edit:
      return MakeEdit(item, dialog);
    case QlmControlKind::GroupBox:
      return new QGroupBox(QlmQtText::ToQt(item.Text), dialog);
    case QlmControlKind::Progress: {
      auto* bar = new QProgressBar(dialog);
      bar->setRange(0, 100);
      bar->setValue(0);
      bar->setTextVisible(false);
      return bar;
    }
    case QlmControlKind::ListBox:
      return MakeListBox(item, dialog, clicked, [notify, id] { notify(id, LBN_SELCHANGE); });
    case QlmControlKind::ListView:
      return MakeListView(item, dialog);
    case QlmControlKind::Trackbar: {
      auto* slider = new QSlider(Qt::Horizontal, dialog);
      slider->setTickPosition(item.Style & TBS_NOTICKS ? QSlider::NoTicks : QSlider::TicksBelow);
      return slider;
    }
    // Push buttons, check boxes, radio buttons and any kind not listed above become buttons.
    default: {
      QAbstractButton* button = MakeButton(item, dialog, radios);
      // Every button kind sends its command on click.
      QObject::connect(button, &QAbstractButton::clicked, dialog, clicked);
      return button;
    }
  }
}

}  // namespace

QFont Font(const QlmDialogTemplate& dialogTemplate) {
  QFont font(QlmQtText::ToQt(dialogTemplate.FontName), dialogTemplate.FontPoints);
  // Falls back to a sans-serif family when the named font is missing.
  font.setStyleHint(QFont::SansSerif);
  return font;
}

CSize BaseUnits(const QFont& font) {
  const QFontMetrics metrics(font);
  // Averages the advance over 52 letters: an advance of 312 gives 312 / 26 = 12, then (12 + 1) / 2
  // = 6 pixels of width. The height is the font's line height.
  const int letters = metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  return CSize((letters / 26 + 1) / 2, metrics.height());
}

CRect ToPixels(const QlmDialogRect& rect, CSize units) {
  // Horizontal units are quarters of the base width and vertical ones eighths of the height: with
  // units 6 by 13, x = 10 gives 15 and y = 8 gives 13.
  const int left = MulDiv(rect.x, units.cx, 4);
  const int top = MulDiv(rect.y, units.cy, 8);
  // The right and bottom edges add the separately rounded size to the rounded origin.
  return CRect(left, top, left + MulDiv(rect.cx, units.cx, 4), top + MulDiv(rect.cy, units.cy, 8));
}

void Build(const QlmDialogTemplate& dialogTemplate, QWidget* dialog, const std::function<void(UINT)>& command,
           const std::function<void(UINT, UINT)>& notify) {
  const QFont font = Font(dialogTemplate);
  dialog->setFont(font);
  dialog->setWindowTitle(QlmQtText::ToQt(dialogTemplate.Caption));
  const CSize units = BaseUnits(font);
  const CRect client = ToPixels({0, 0, dialogTemplate.Width, dialogTemplate.Height}, units);
  dialog->setFixedSize(client.Width(), client.Height());
  QButtonGroup* radios = nullptr;
  for (const QlmDialogItem& item : dialogTemplate.Items) {
    // A WS_GROUP item ends the current radio group, so the next radio starts a new one.
    if (item.Style & WS_GROUP) radios = nullptr;
    QWidget* control = MakeControl(item, dialog, command, notify, radios);
    const CRect pixels = ToPixels(item.Rect, units);
    control->setGeometry(pixels.left, pixels.top, pixels.Width(), pixels.Height());
    control->setEnabled((item.Style & WS_DISABLED) == 0);
    // The identifier is stored on the control, where ControlId and CWnd::FindControl find it.
    control->setProperty(ControlIdProperty, item.ID);
  }
}

bool IsSortedList(const QWidget* widget) { return widget->property(SortedListProperty).toBool(); }

UINT ControlId(const QWidget* widget) {
  const QVariant id = widget->property(ControlIdProperty);
  // A widget without an identifier reports IDC_STATIC.
  return id.isValid() ? id.toUInt() : IDC_STATIC;
}

void SetText(QWidget* widget, const CString& text) {
  const QString value = QlmQtText::ToQt(text);
  // Tried in order, with the window title as the fallback for any other widget.
  if (auto* label = qobject_cast<QLabel*>(widget)) {
    label->setText(WithoutMnemonics(value));
  } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    edit->setText(value);
  } else if (auto* lines = qobject_cast<QPlainTextEdit*>(widget)) {
    lines->setPlainText(ToEditLines(value));
  } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    button->setText(value);
  } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
    group->setTitle(value);
  } else {
    widget->setWindowTitle(value);
  }
}

void LimitText(QWidget* widget, int characters) {
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    edit->setMaxLength(characters);
    return;
  }
  auto* lines = qobject_cast<QPlainTextEdit*>(widget);
  if (!lines) return;
  // The textChanged connection is made only once per edit. Later calls just update the stored
  // limit, which cut reads each time.
  const bool watched = lines->property(MaxCharsProperty).isValid();
  lines->setProperty(MaxCharsProperty, characters);
  // Typing or pasting past the limit is cut back to it at once.
  const auto cut = [lines] {
    const int limit = lines->property(MaxCharsProperty).toInt();
    // characterCount includes a final paragraph separator, hence the -1. With a limit of 5,
    // "abcdefg" counts 8, and everything from position 5 is removed, leaving "abcde". The removal
    // fires textChanged again, and cut then finds the text within the limit.
    if (lines->document()->characterCount() - 1 <= limit) return;
    QTextCursor tail(lines->document());
    tail.setPosition(limit);
    tail.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    tail.removeSelectedText();
  };
  if (!watched) QObject::connect(lines, &QPlainTextEdit::textChanged, lines, cut);
  // Text already in the edit is cut at once.
  cut();
}

CString Text(const QWidget* widget) {
  QString value;
  if (auto* label = qobject_cast<const QLabel*>(widget)) {
    // A label's text comes back without the ampersands SetText removed: setting "&&" reads back
    // "&".
    value = label->text();
  } else if (auto* edit = qobject_cast<const QLineEdit*>(widget)) {
    value = edit->text();
  } else if (auto* lines = qobject_cast<const QPlainTextEdit*>(widget)) {
    value = FromEditLines(*lines);
  } else if (auto* button = qobject_cast<const QAbstractButton*>(widget)) {
    value = button->text();
  } else if (auto* group = qobject_cast<const QGroupBox*>(widget)) {
    value = group->title();
  } else {
    value = widget->windowTitle();
  }
  return CString(value.toStdString());
}

void SetCheck(QWidget* widget, UINT state) {
  auto* button = qobject_cast<QAbstractButton*>(widget);
  if (!button || !button->isCheckable()) return;
  // An exclusive group refuses to uncheck its checked button.
  QButtonGroup* group = button->group();
  const bool exclusive = group && group->exclusive();
  // Exclusivity is lifted for the change, so the checked button of a group can also be unchecked.
  if (exclusive) group->setExclusive(false);
  // Any state other than BST_CHECKED unchecks the button.
  button->setChecked(state == BST_CHECKED);
  if (exclusive) group->setExclusive(true);
}

UINT GetCheck(const QWidget* widget) {
  auto* button = qobject_cast<const QAbstractButton*>(widget);
  // A widget that is not a button reads as unchecked.
  return button && button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

std::vector<QWidget*> RadioGroup(QWidget* radio) {
  auto* button = qobject_cast<QRadioButton*>(radio);
  // Empty for a widget that is not a radio button or has no group; otherwise the result includes
  // the radio itself.
  if (!button || !button->group()) return {};
  const QList<QAbstractButton*> buttons = button->group()->buttons();
  return std::vector<QWidget*>(buttons.begin(), buttons.end());
}

}  // namespace QlmDialogBuilder
