#pragma once
// An address of this machine that is not a loopback one, for tests of what
// the mail client does with a server elsewhere: the tests' servers listen
// there, so nothing leaves the machine.
#include <QHostAddress>
#include <QNetworkInterface>
#include <string>

namespace QlmMachineAddress {

// The first IPv4 address of an interface that is up and not the loopback; "" when there is none.
inline std::string Find() {
  for (const QNetworkInterface& device : QNetworkInterface::allInterfaces()) {
    const auto flags = device.flags();
    if (!(flags & QNetworkInterface::IsUp) || (flags & QNetworkInterface::IsLoopBack)) continue;
    for (const QNetworkAddressEntry& entry : device.addressEntries()) {
      const QHostAddress address = entry.ip();
      if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback())
        return address.toString().toStdString();
    }
  }
  return {};
}

}  // namespace QlmMachineAddress
