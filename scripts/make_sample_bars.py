#!/usr/bin/env python3
"""Writes a synthetic price file for the price chart's pictures, tests and benchmarks.

A seeded random walk between swing points placed on purpose: the price runs from one swing to
the next with small noise, so a zigzag of 5 % finds exactly the swings listed on standard error.
No market data is involved.

    scripts/make_sample_bars.py sample.csv                 # 500 day bars
    scripts/make_sample_bars.py --bars 1000000 --minutes big.csv
"""
import argparse
import datetime
import random
import sys


def trading_days(start):
    day = start
    while True:
        if day.weekday() < 5:
            yield day
        day += datetime.timedelta(days=1)


def minute_stamps(start):
    for day in trading_days(start):
        for first, last in ((9 * 60 + 31, 11 * 60 + 30), (13 * 60 + 1, 15 * 60)):
            for m in range(first, last + 1):
                yield datetime.datetime(day.year, day.month, day.day, m // 60, m % 60)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out")
    parser.add_argument("--bars", type=int, default=500)
    parser.add_argument("--seed", type=int, default=22)
    parser.add_argument("--minutes", action="store_true", help="minute bars instead of day bars")
    parser.add_argument("--start", default="2023-01-03")
    args = parser.parse_args()

    rng = random.Random(args.seed)
    start = datetime.date.fromisoformat(args.start)
    stamps = minute_stamps(start) if args.minutes else trading_days(start)

    # Swing points: every 25 to 60 bars the trend turns by 12 to 30 %.
    price = 10.0
    up = True
    swings = []
    bars = []
    i = 0
    while i < args.bars:
        length = rng.randint(25, 60)
        move = rng.uniform(0.12, 0.30)
        target = price * (1 + move) if up else price / (1 + move)
        step = (target - price) / length
        if i + length > args.bars:  # the last run stops with the file, mid-way
            length = args.bars - i
            target = price + step * length
        for k in range(length):
            mid = price + step * (k + 1)
            noise = mid * 0.004
            o = mid - step / 2 + rng.uniform(-noise, noise)
            c = mid + step / 2 + rng.uniform(-noise, noise)
            h = max(o, c) + rng.uniform(0, noise)
            low = min(o, c) - rng.uniform(0, noise)
            bars.append([o, h, low, c, rng.randint(1000, 90000)])
        i += length
        price = target
        swings.append((i - 1, "high" if up else "low"))
        up = not up

    with open(args.out, "w", encoding="utf-8", newline="\n") as f:
        f.write("date,open,high,low,close,volume\n")
        for stamp, (o, h, low, c, v) in zip(stamps, bars):
            when = stamp.strftime("%Y-%m-%d %H:%M") if args.minutes else stamp.isoformat()
            f.write(f"{when},{o:.2f},{h:.2f},{low:.2f},{c:.2f},{v}\n")
    for index, kind in swings[:-1]:
        print(f"swing {kind} near bar {index}", file=sys.stderr)


if __name__ == "__main__":
    main()
