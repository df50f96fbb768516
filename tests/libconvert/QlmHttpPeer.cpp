/*
 * Starts the Python test server through QlmPeerProcess, builds URLs on its port, and makes the
 * byte pattern that /bytes/N serves.
 */
#include "QlmHttpPeer.h"

QlmHttpPeer::QlmHttpPeer() : Server({"/usr/bin/python3", QLM_HTTP_PEER_SCRIPT}) {}

std::string QlmHttpPeer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(this->Server.Port()) + path;
}

std::vector<unsigned char> QlmHttpPeer::Pattern(size_t size) {
  std::vector<unsigned char> bytes(size);
  for (size_t i = 0; i < size; ++i) {
    // For example, byte 37 is 259 mod 256, which is 3.
    bytes[i] = static_cast<unsigned char>((i * 7) % 256);
  }
  return bytes;
}
