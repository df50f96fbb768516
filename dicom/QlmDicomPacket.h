#pragma once
// The bytes a child process of QlmDicomIsolation sends back: plain values
// and strings put one after another and got back in the same order by the
// same program. Getting past the end throws std::out_of_range.
#include <cstring>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

class QlmDicomPacket {
public:
  QlmDicomPacket() = default;
  explicit QlmDicomPacket(std::string bytes) : Bytes(std::move(bytes)) {}

  const std::string& GetBytes() const { return this->Bytes; }

  template <typename T>
  void Put(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    this->Bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
  }
  void Put(const std::string& text) {
    this->Put(text.size());
    this->Bytes += text;
  }
  void Put(const std::vector<std::string>& texts) {
    this->Put(texts.size());
    for (const std::string& text : texts) this->Put(text);
  }

  template <typename T>
  void Get(T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    std::memcpy(&value, this->Take(sizeof value), sizeof value);
  }
  void Get(std::string& text) {
    size_t size = 0;
    this->Get(size);
    text.assign(this->Take(size), size);
  }
  void Get(std::vector<std::string>& texts) {
    size_t size = 0;
    this->Get(size);
    if (size > this->Bytes.size()) throw std::out_of_range("QlmDicomPacket: count beyond the bytes");
    texts.resize(size);
    for (std::string& text : texts) this->Get(text);
  }

private:
  const char* Take(size_t size) {
    if (size > this->Bytes.size() - this->Offset) throw std::out_of_range("QlmDicomPacket: read past the end");
    const char* at = this->Bytes.data() + this->Offset;
    this->Offset += size;
    return at;
  }

  std::string Bytes;
  size_t Offset = 0;
};
