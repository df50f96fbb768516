#!/usr/bin/python3
"""A relay that strips the STARTTLS offer, as a network attacker would.

Listens on HOST at a free port, prints the port on one line and forwards
each connection to 127.0.0.1:TARGET. The client's bytes go through as they
are; in the server's reply lines "STARTTLS" becomes "XXXXXXXX", so the client
sees no offer. Serves until it is terminated, its parent goes away, or five
minutes have passed (QlmSmtpPeer.watch_parent).

Options:
  --host ADDRESS   where to listen (required)
  --target PORT    the loopback port of the real server (required)
"""
import argparse
import asyncio
import os
import threading

from QlmSmtpPeer import watch_parent


async def pump(reader, writer, change):
    try:
        while True:
            line = await reader.readline()
            if not line:
                break
            writer.write(change(line))
            await writer.drain()
    except (ConnectionError, asyncio.IncompleteReadError):
        pass
    finally:
        writer.close()


async def relay(target, client_reader, client_writer):
    try:
        server_reader, server_writer = await asyncio.open_connection("127.0.0.1", target)
    except OSError:
        client_writer.close()
        return
    await asyncio.gather(
        pump(client_reader, server_writer, lambda line: line),
        pump(server_reader, client_writer, lambda line: line.replace(b"STARTTLS", b"XXXXXXXX")))


async def serve(options):
    server = await asyncio.start_server(lambda r, w: relay(options.target, r, w), options.host, 0)
    print(server.sockets[0].getsockname()[1], flush=True)
    await asyncio.Event().wait()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--host", required=True)
    parser.add_argument("--target", type=int, required=True)
    options = parser.parse_args()
    threading.Thread(target=watch_parent, args=(os.getppid(),), daemon=True).start()
    asyncio.run(serve(options))


if __name__ == "__main__":
    main()
