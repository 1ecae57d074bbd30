#include "ui/MemoryData.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "i18n/NumberText.h"

namespace ui {

TField::TField(TRxMemoryData& owner, int index, std::string name, TFieldType type, int size)
    : Owner_(owner), Index_(index), Name_(std::move(name)), Type_(type), Size_(size) {}

bool TField::IsNull() const { return std::holds_alternative<std::monostate>(std::as_const(Owner_).CurrentValue(Index_)); }

std::string TField::AsString() const { return Owner_.DisplayText(-1, Index_); }

std::int32_t TField::AsInteger() const {
  const auto& v = std::as_const(Owner_).CurrentValue(Index_);
  if (auto* i = std::get_if<std::int32_t>(&v)) return *i;
  if (auto* d = std::get_if<double>(&v)) return std::int32_t(std::nearbyint(*d));
  if (auto* s = std::get_if<std::string>(&v)) return ParseInt(*s);
  return 0;
}

double TField::AsFloat() const {
  const auto& v = std::as_const(Owner_).CurrentValue(Index_);
  if (auto* i = std::get_if<std::int32_t>(&v)) return *i;
  if (auto* d = std::get_if<double>(&v)) return *d;
  if (auto* s = std::get_if<std::string>(&v)) return ParseFloat(*s);
  return 0;
}

void TField::SetAsString(const std::string& v) {
  switch (Type_) {
    case TFieldType::String: Owner_.CurrentValue(Index_) = Size_ > 0 ? v.substr(0, std::size_t(Size_)) : v; break;
    case TFieldType::Float: Owner_.CurrentValue(Index_) = ParseFloat(v); break;
    default: Owner_.CurrentValue(Index_) = ParseInt(v); break;
  }
  Owner_.RecordValuesChanged();
}

void TField::SetAsInteger(std::int32_t v) {
  if (Type_ == TFieldType::String) return SetAsString(std::to_string(v));
  if (Type_ == TFieldType::Float) Owner_.CurrentValue(Index_) = double(v);
  else Owner_.CurrentValue(Index_) = Type_ == TFieldType::Smallint ? std::int32_t(std::int16_t(v)) : v;
  Owner_.RecordValuesChanged();
}

void TField::SetAsFloat(double v) {
  if (Type_ == TFieldType::String) return SetAsString(FormatGeneral(v));
  if (Type_ == TFieldType::Float) Owner_.CurrentValue(Index_) = v;
  else return SetAsInteger(std::int32_t(std::nearbyint(v)));
  Owner_.RecordValuesChanged();
}

void TField::Clear() {
  Owner_.CurrentValue(Index_) = std::monostate{};
  Owner_.RecordValuesChanged();
}

TRxMemoryData::~TRxMemoryData() {
  for (TDataSetObserver* o : std::vector<TDataSetObserver*>(Observers_)) o->DataSetDestroyed();
}

TField& TRxMemoryData::AddField(const std::string& name, TFieldType type, int size) {
  if (Active()) throw std::logic_error(Name() + ": Cannot perform this operation on an open dataset");
  Fields_.push_back(std::make_unique<TField>(*this, FieldCount(), name, type, size));
  return *Fields_.back();
}

TField* TRxMemoryData::FindField(std::string_view name) const {
  for (const auto& f : Fields_)
    if (SameTextAscii(f->FieldName(), name)) return f.get();
  return nullptr;
}

TField& TRxMemoryData::FieldByName(std::string_view name) const {
  if (TField* f = FindField(name)) return *f;
  throw std::runtime_error(Name() + ": Field '" + std::string(name) + "' not found");
}

void TRxMemoryData::Open() {
  if (Active()) return;
  State_ = TDataSetState::Browse;
  Current_ = 0;
  Eof_ = Bof_ = true;
  Changed();
}

void TRxMemoryData::Close() {
  Rows_.clear();
  State_ = TDataSetState::Inactive;
  Changed();
}

void TRxMemoryData::EmptyTable() {
  RequireActive();
  Rows_.clear();
  Current_ = 0;
  Eof_ = Bof_ = true;
  State_ = TDataSetState::Browse;
  Changed();
}

void TRxMemoryData::SetRecNo(int recNo) {
  RequireActive();
  StorePending();
  if (Rows_.empty()) return;
  Current_ = std::clamp(recNo, 1, RecordCount()) - 1;
  Eof_ = Bof_ = false;
  Scrolled();
}

void TRxMemoryData::First() {
  RequireActive();
  StorePending();
  Current_ = 0;
  Bof_ = true;
  Eof_ = Rows_.empty();
  Scrolled();
}

void TRxMemoryData::Last() {
  RequireActive();
  StorePending();
  Current_ = std::max(RecordCount() - 1, 0);
  Eof_ = true;
  Bof_ = Rows_.empty();
  Scrolled();
}

void TRxMemoryData::Next() {
  RequireActive();
  StorePending();
  Bof_ = false;
  if (Current_ + 1 < RecordCount()) {
    ++Current_;
    Eof_ = false;
    Scrolled();
  } else {
    Eof_ = true;
  }
}

void TRxMemoryData::Prior() {
  RequireActive();
  StorePending();
  Eof_ = false;
  if (Current_ > 0) {
    --Current_;
    Bof_ = false;
    Scrolled();
  } else {
    Bof_ = true;
  }
}

void TRxMemoryData::Append() {
  RequireActive();
  StorePending();
  Rows_.push_back({NextCreated_++, std::vector<TValue>(Fields_.size())});
  Current_ = RecordCount() - 1;
  Eof_ = Bof_ = false;
  State_ = TDataSetState::Insert;
  Changed();
}

void TRxMemoryData::Edit() {
  RequireActive();
  if (Rows_.empty()) throw std::runtime_error(Name() + ": Cannot perform this operation on an empty dataset");
  if (State_ == TDataSetState::Browse) State_ = TDataSetState::Edit;
}

void TRxMemoryData::Post() {
  RequireActive();
  if (State_ == TDataSetState::Edit || State_ == TDataSetState::Insert) State_ = TDataSetState::Browse;
}

void TRxMemoryData::Cancel() {
  RequireActive();
  if (State_ == TDataSetState::Insert) {
    Rows_.erase(Rows_.begin() + Current_);
    Current_ = std::max(std::min(Current_, RecordCount() - 1), 0);
    Changed();
  }
  State_ = TDataSetState::Browse;
}

static int CompareValues(const TRxMemoryData::TValue& a, const TRxMemoryData::TValue& b) {
  auto rank = [](const TRxMemoryData::TValue& v) { return v.index() == 0 ? 0 : 1; };
  if (rank(a) != rank(b)) return rank(a) < rank(b) ? -1 : 1;          // empty values first
  if (auto* sa = std::get_if<std::string>(&a)) {
    const std::string& sb = std::get<std::string>(b);
    return *sa < sb ? -1 : (sb < *sa ? 1 : 0);
  }
  auto num = [](const TRxMemoryData::TValue& v) {
    if (auto* i = std::get_if<std::int32_t>(&v)) return double(*i);
    if (auto* d = std::get_if<double>(&v)) return *d;
    return 0.0;
  };
  const double x = num(a), y = num(b);
  return x < y ? -1 : (y < x ? 1 : 0);
}

void TRxMemoryData::SortOnField(std::string_view fieldName, bool descending) {
  RequireActive();
  StorePending();
  const int f = FieldByName(fieldName).Index();
  const std::uint64_t current = Rows_.empty() ? 0 : Rows_[std::size_t(Current_)].Created;
  // Descending reverses the whole key, ties included: equal values come in reverse creation order.
  std::sort(Rows_.begin(), Rows_.end(), [&](const TRow& a, const TRow& b) {
    const int c = CompareValues(a.Values[std::size_t(f)], b.Values[std::size_t(f)]);
    if (c != 0) return descending ? c > 0 : c < 0;
    return descending ? a.Created > b.Created : a.Created < b.Created;
  });
  for (int i = 0; i < RecordCount(); ++i)
    if (Rows_[std::size_t(i)].Created == current) Current_ = i;
  Changed();
}

const TRxMemoryData::TValue& TRxMemoryData::Value(int row, int field) const {
  return Rows_.at(std::size_t(row)).Values.at(std::size_t(field));
}

std::string TRxMemoryData::DisplayText(int row, int field) const {
  const TValue& v = row < 0 ? CurrentValue(field) : Value(row, field);
  if (auto* s = std::get_if<std::string>(&v)) return *s;
  if (auto* i = std::get_if<std::int32_t>(&v)) return std::to_string(*i);
  if (auto* d = std::get_if<double>(&v)) return FormatGeneral(*d);
  return {};
}

TRxMemoryData::TRecordView::TRecordView(TRxMemoryData& data, int row) : Data_(data), Saved_(data.ViewRow_) {
  Data_.ViewRow_ = row >= 0 && row < data.RecordCount() ? row : -1;
}
TRxMemoryData::TRecordView::~TRecordView() { Data_.ViewRow_ = Saved_; }

void TRxMemoryData::AddObserver(TDataSetObserver& o) {
  if (std::find(Observers_.begin(), Observers_.end(), &o) == Observers_.end()) Observers_.push_back(&o);
}
void TRxMemoryData::RemoveObserver(TDataSetObserver& o) {
  Observers_.erase(std::remove(Observers_.begin(), Observers_.end(), &o), Observers_.end());
}

TRxMemoryData::TValue& TRxMemoryData::CurrentValue(int field) {
  if (State_ != TDataSetState::Edit && State_ != TDataSetState::Insert)
    throw std::runtime_error(Name() + ": Dataset not in edit or insert mode");
  return Rows_.at(std::size_t(Current_)).Values.at(std::size_t(field));
}

const TRxMemoryData::TValue& TRxMemoryData::CurrentValue(int field) const {
  static const TValue kNull;
  const int row = ViewRow_ >= 0 ? ViewRow_ : Current_;
  if (row >= RecordCount()) return kNull;              // empty table: every field reads empty
  return Rows_[std::size_t(row)].Values.at(std::size_t(field));
}

void TRxMemoryData::RequireActive() const {
  if (!Active()) throw std::runtime_error(Name() + ": Cannot perform this operation on a closed dataset");
}

void TRxMemoryData::StorePending() { Post(); }

void TRxMemoryData::Scrolled() {
  for (TDataSetObserver* o : std::vector<TDataSetObserver*>(Observers_)) o->DataSetScrolled();
}
void TRxMemoryData::Changed() {
  for (TDataSetObserver* o : std::vector<TDataSetObserver*>(Observers_)) o->DataSetChanged();
}
void TRxMemoryData::RecordValuesChanged() {
  for (TDataSetObserver* o : std::vector<TDataSetObserver*>(Observers_)) o->RecordChanged();
}

}  // namespace ui
