#include "ui/trace/trace_model.h"

#include <QBrush>
#include <QPalette>
#include <array>

#include "machine/timeline.h"
#include "session/time_texts.h"
#include "ui/look/qt_text.h"

namespace karvel {
static_assert(kTraceHeadings.size() == TTraceModel::kColumns);

namespace {

// A few screens of rows; beyond that the cache starts again.
constexpr int kCachedRows = 512;

}  // namespace

TTraceModel::TTraceModel(const TTimeline& timeline, QObject* parent)
    : QAbstractTableModel(parent), timeline_(timeline) {}

void TTraceModel::Refresh() {
  const std::uint32_t reach = timeline_.Reach();
  const std::uint32_t now = timeline_.Now();
  if (reach != reach_) {
    beginResetModel();
    reach_ = reach;
    now_ = now;
    rows_.clear();
    endResetModel();
    return;
  }
  // The same length is no promise of the same steps (a new run may end there too), and the
  // undone rows change their look: every row is made again as it comes into view.
  rows_.clear();
  now_ = now;
  if (reach_ > 0) emit dataChanged(index(0, 0), index(static_cast<int>(reach_) - 1, kColumns - 1));
}

void TTraceModel::SetLanguage(TLanguage language) {
  language_ = language;
  emit headerDataChanged(Qt::Horizontal, 0, kColumns - 1);
}

void TTraceModel::SetCurrentColour(const QColor& colour) {
  current_ = colour;
  if (reach_ > 0) emit dataChanged(index(0, 0), index(static_cast<int>(reach_) - 1, kColumns - 1));
}

void TTraceModel::SetLabels(std::shared_ptr<const TProgramLabels> labels) {
  labels_ = std::move(labels);
  rows_.clear();
  if (reach_ > 0) emit dataChanged(index(0, 0), index(static_cast<int>(reach_) - 1, kColumns - 1));
}

const TTraceRow& TTraceModel::Row(int row) const {
  const auto found = rows_.constFind(row);
  if (found != rows_.constEnd()) return *found;
  if (rows_.size() >= kCachedRows) rows_.clear();
  return *rows_.insert(row,
                       TraceRowOf(timeline_, static_cast<std::uint32_t>(row) + 1, labels_.get()));
}

int TTraceModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(reach_);
}

int TTraceModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumns;
}

QVariant TTraceModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= static_cast<int>(reach_)) return {};
  switch (role) {
    case Qt::DisplayRole: {
      const TTraceRow& row = Row(index.row());
      const std::array<const std::string*, kColumns> texts{
          &row.Step, &row.Position, &row.Instruction, &row.AC, &row.MQ, &row.Change};
      return QString::fromLatin1(*texts[index.column()]);
    }
    case Qt::BackgroundRole:
      if (index.row() == CurrentRow() && current_.isValid()) return QBrush(current_);
      return {};
    case Qt::ForegroundRole:
      // Undone steps: kept to be executed again, not yet what the machine shows.
      if (index.row() > CurrentRow())
        return QBrush(QPalette().color(QPalette::Disabled, QPalette::Text));
      return {};
    default: return {};
  }
}

QVariant TTraceModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 ||
      section >= kColumns)
    return {};
  return QText(kTraceHeadings[section], language_);
}

}  // namespace karvel
